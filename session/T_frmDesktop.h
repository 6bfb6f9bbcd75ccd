#pragma once
// The desktop tab of the main window: the branch's colour (cores.cnf), the wallpaper
// (glb_imagemDesktop, shown only on the "tolv" database), and a top strip whose message line (the
// branch's configfinanc.msg1) scrolls from right to left; the strip turns teal on a PAF back office.

#include <QColor>
#include <QWidget>

class QFrame;
class QLabel;
class QTimer;

class T_frmDesktop : public QWidget {
    Q_OBJECT
public:
    explicit T_frmDesktop(QWidget* parent = nullptr);

    QFrame* Panel1;
    QLabel* Label1;
    QLabel* ImgDesktop;
    QTimer* Timer2;

    // Colour, wallpaper and strip colour (run when the tab is created).
    void FormShow();
    // Every 20 ms: the message text, and the line one pixel to the left (back to 752 past -551).
    void Timer2Timer();

    // The colour of a line of cores.cnf: a colour name ("clWhite") or a number (decimal or "$BBGGRR"),
    // blue in the high byte. Invalid when the line is neither.
    static QColor corDoTexto(const QString& texto);
    QColor cor() const { return cor_; }

private:
    QColor cor_;
};
