#pragma once
// A pair of arrow buttons stacked in one small control (the spin button of the desktop): the
// upper half clicks "up", the lower half "down". Holding an arrow repeats its click, first
// after 400 ms, then every 100 ms. With the focus, the Up and Down keys click the arrows.

#include <QTimer>
#include <QWidget>

class TSpinButton : public QWidget {
    Q_OBJECT

public:
    static constexpr int DelaiPremiereRepetition = 400; // ms
    static constexpr int DelaiRepetition = 100;         // ms

    explicit TSpinButton(QWidget* Parent = nullptr);

    QSize sizeHint() const override { return {19, 33}; }

    // Which arrow is held down by the mouse: 0 none, +1 up, -1 down.
    int FlecheEnfoncee() const { return FFleche; }

signals:
    void UpClick();
    void DownClick();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    void Clique(int Fleche);
    void Repete();
    void Relache();
    QRect RectFleche(int Fleche) const;

    QTimer FMinuterie;
    int FFleche = 0;
};
