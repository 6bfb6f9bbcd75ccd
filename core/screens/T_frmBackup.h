#pragma once
// "TOLV.net": the backup window. "Tipo 1" copies the data folder of this machine's private server to
// a mounted volume, "Tipo 2" writes an SQL script of the database with mariadb-dump, "Tipo 3" makes a
// password-protected zip archive of a folder with 7z while the private server is stopped. Tipos 1 and
// 3 exist only when the connection reaches this machine's private server of the "5 and later"
// generation; otherwise their tabs are disabled and say why.

#include "core/Backup.h"
#include "platform/ui/Form.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class T_frmBackup : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmBackup(QWidget* parent = nullptr);

    // Opens the window modally (the agenda's "Executar backup", the daily closing's offer).
    static void abrir(QWidget* parent);

    // Creation steps of "Tipo 1": the volumes, the destination name, the default name.
    void prepararTipo1();
    void edDestinoExit();
    void chkPadraoClick();
    void btnIniciar1Click();
    void btnIniciar2Click();
    void btnIniciar3Click();

    // The mounted, writable volumes offered by "Unidade:" (tests replace them).
    static std::function<QStringList()>& volumes();
    // The beeps at the end of "Tipo 3" (frequency, duration); the program installs the workstation's.
    static std::function<void(int, int)>& bipe();

    QTabWidget* pgBackup;
    QWidget* tabTipo1;
    QWidget* tabTipo2;
    QWidget* tabTipo3;
    QLineEdit* edOrigem;
    QComboBox* cbUnidade;
    QLineEdit* edDestino;
    QLineEdit* edPadrao;
    QCheckBox* chkPadrao;
    QPushButton* btnIniciar1;
    QPushButton* btnIniciar2;
    QLineEdit* edOrigem3;
    QLineEdit* edDestino3;
    QPushButton* btnIniciar3;
    QLabel* lblLocal1;
    QLabel* lblLocal3;
    QLabel* lblVersao;
    QLabel* pnlEspera;
    QPushButton* btnFechar;

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void espera(const QString& texto);
    void fimEspera();
    // Closes every data module's connection (before the server stops; they reconnect on next use).
    static void desconectar();
    backup::ServidorLocal local_;
};
