#pragma once
// "Correção e Checagem de erro nas tabelas": the administrator's last resort after a power cut or a
// crash on the server. "&Corrigir processos" clears the markers of operations left half done (and
// reopens today's daily movement when ticked) and ends the program; "Reparar tabelas" ends the program
// and starts the table repair tool; the other tab starts the connection-setup tool.

#include "platform/ui/Form.h"


class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;

class T_frmReparar : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmReparar(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QPushButton* BitBtn1; // "&Corrigir processos"
    QCheckBox* chkReabrirMov;
    QPushButton* btEnergia; // "Reparar tabelas"
    QPushButton* BitBtn2;   // the connection-setup tool
    QPushButton* btSair;
    QFrame* pnlStatus;
    QLabel* lblStatus;
    QProgressBar* Gauge1;

    void BitBtn1Click();
    void btEnergiaClick();
    void BitBtn2Click();

private:
    void status(const QString& texto, int avanco);
};
