#pragma once
// "Calendário": a month calendar for looking up dates, on top of the other windows. Weeks begin on
// Sunday; the month is chosen from the list, the year typed (taken when the field is left) or moved
// by the spin buttons, which count from the year last taken. It reads and writes no data.

#include "platform/ui/Form.h"

class QComboBox;
class QLineEdit;
class QTableWidget;
class QToolButton;
class QPushButton;

class T_frmCalendario : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmCalendario(QWidget* parent = nullptr);

    // Opens the calendar modally (the menu's "&B - Calendário", the status line's date).
    static void abrir(QWidget* parent);

    void cbMesChange();
    void edAnoExit();
    void spnAnoClick(bool acima);

    // The date the grid shows (its marked day).
    QDate data() const;
    // The text of a cell of the grid (row of the week, column from Sunday), "" when empty.
    QString dia(int semana, int coluna) const;

    QComboBox* cbMes;
    QLineEdit* edAno;
    QToolButton* spnAcima;
    QToolButton* spnAbaixo;
    QTableWidget* Calendario;
    QPushButton* btnFechar;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Moves the grid to a date; false (and an error message) when the date does not exist.
    bool mudarPara(int ano, int mes, int diaDoMes);
    void desenhar();
    unsigned short ano_ = 0;
    unsigned short mes_ = 0;
    unsigned short dia_ = 0;
};
