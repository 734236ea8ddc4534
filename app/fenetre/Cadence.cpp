/*
 * Merges requests for one action into a single run. Demande either posts an event to its own
 * object or starts a single-shot timer for what is left of the frame; both paths, and Execute, end
 * in Lance, which clears the pending state and then calls the action. The rest wraps a repeating
 * QTimer behind the THorloge interface.
 */
#include "app/fenetre/Cadence.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

namespace {

const QEvent::Type EvenementCadence = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

TCadence::TCadence(std::function<void()> action, QObject* parent)
    : QObject(parent), FAction(std::move(action)) {
    FMinuterie.setSingleShot(true);
    connect(&FMinuterie, &QTimer::timeout, this, &TCadence::Lance);
}

void TCadence::Demande(bool enMouvement) {
    int attente = 0;
    // FDernier is invalid until the first run, so that one never waits. In motion, a run 5 ms ago
    // leaves 16 - 5 = 11 ms to wait; one 20 ms ago leaves 0.
    if (enMouvement && FDernier.isValid()) {
        attente = std::max<qint64>(0, DureeImageMs - FDernier.elapsed());
    }
    // A run already asked for comes no later than this one would.
    if (FImminente || (FMinuterie.isActive() && FMinuterie.remainingTime() <= attente)) {
        return;
    }
    if (attente > 0) {
        FMinuterie.start(attente);
        return;
    }
    FMinuterie.stop();
    FImminente = true;
    QCoreApplication::postEvent(this, new QEvent(EvenementCadence));
}

void TCadence::customEvent(QEvent* evenement) {
    // A run done meanwhile (Execute) leaves its event nothing to do.
    if (evenement->type() == EvenementCadence && FImminente) {
        Lance();
    }
}

void TCadence::Execute() {
    if (EnAttente()) {
        Lance();
    }
}

void TCadence::Lance() {
    // Cleared before the action is called, so that a Demande made from inside it schedules a
    // further run instead of being taken for this one.
    FImminente = false;
    FMinuterie.stop();
    FDernier.restart();
    FAction();
}

namespace {

class THorlogeQt : public THorloge {
public:
    THorlogeQt() {
        QObject::connect(&FMinuterie, &QTimer::timeout, [this] {
            if (FTic) {
                FTic();
            }
        });
    }
    void Demarre(int IntervalleMs, std::function<void()> Tic) override {
        FTic = std::move(Tic);
        FMinuterie.start(IntervalleMs);
    }
    void Arrete() override { FMinuterie.stop(); }
    bool Active() const override { return FMinuterie.isActive(); }

private:
    QTimer FMinuterie;
    std::function<void()> FTic;
};

} // namespace

std::unique_ptr<THorloge> HorlogeQt() {
    return std::make_unique<THorlogeQt>();
}
