#pragma once
// How a view coalesces the model's notifications: Demande asks for one run of the view's update
// once the events at hand are handled, however many notifications came meanwhile; while the
// model is in motion (a slider held, a drag) the runs are at most one a frame, and the last state
// is always run. A run due now is a posted event, which comes before the repaints the same
// events asked for (those are posted at a lower priority): the frame is painted once, with the
// update in it.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class TCadence : public QObject {
public:
    // The time of one frame at 60 images a second.
    static constexpr int DureeImageMs = 16;

    TCadence(std::function<void()> Action, QObject* Parent);
    void Demande(bool EnMouvement);
    // Runs now what was asked (before a modal box, say); nothing when nothing is asked.
    void Execute();
    bool EnAttente() const { return FImminente || FMinuterie.isActive(); }

protected:
    void customEvent(QEvent* Evenement) override;

private:
    void Lance();

    std::function<void()> FAction;
    QTimer FMinuterie;
    QElapsedTimer FDernier;  // since the last run
    bool FImminente = false; // a run is posted
};

// A tick repeated at a given interval, for what is meant to be watched step by step: a QTimer in
// the window (HorlogeQt), a clock the test advances in the tests.
class THorloge {
public:
    virtual ~THorloge() = default;
    // Calls Tic every IntervalleMs until Arrete.
    virtual void Demarre(int IntervalleMs, std::function<void()> Tic) = 0;
    virtual void Arrete() = 0;
    virtual bool Active() const = 0;
};
std::unique_ptr<THorloge> HorlogeQt();
