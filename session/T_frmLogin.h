#pragma once
// "TOLV.net - Login": the operator enters the system on this workstation. The window works out the
// workstation key, remembers the branch and group of the workstation (tolv.cnf), looks the operator up
// by name or code with the branch, group, working-hours, password-age and shared-password rules,
// checks the password (Argon2id, in the program) and, on "Entrar no sistema", starts the working
// period and shows the main window. The confirmation logs in exactly the operator whose password was
// checked: changing the user field afterwards disables the button again.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class T_frmLogin : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmLogin(QWidget* parent = nullptr);
    ~T_frmLogin() override;

    QLineEdit* txtUsuario;
    QLineEdit* txtSenha;
    QComboBox* cboFilial;
    QComboBox* cboGrupo;
    QPushButton* btOk;
    QPushButton* btCancelar;
    QCheckBox* chkEscondeChar;
    QPushButton* btcorrigir;
    QToolButton* btAjuda;
    QLabel* lblip;
    QLabel* lblID;
    QLabel* lblVersao;
    QLabel* Label15;

    QString mensagem;
    int nvezes = 1;
    int contador = 0;
    bool glb_FilialAtiva = false;
    DataSet operadores; // the operator row(s) of the last look-up

    // Handlers (the window calls them on its events; tests call them directly).
    // Returns false when the first-run road ended the application.
    bool FormShow();
    void cboFilialEnter();
    void cboFilialSelect(int index);
    void cboGrupoEnter();
    void cboGrupoSelect(int index);
    // destino: the control that takes the focus (nothing happens for Cancelar, the repair button or the
    // group combo).
    void txtUsuarioExit(QWidget* destino = nullptr);
    void txtSenhaExit(QWidget* destino = nullptr);
    void btOkClick();
    void btCancelarClick();
    void chkEscondeCharClick();
    void teclaF12();
    void btcorrigirClick();
    void suporteRemotoClick();

    // The operator whose password was checked (empty when none).
    const QString& operadorConferido() const { return operadorConferido_; }

    // The first show runs FormShow (off for pictures of the window without a database).
    bool iniciarAoMostrar = true;

    // Effects outside the window, replaceable in tests.
    static std::function<void()> encerrarAplicacao;    // ends the application
    static std::function<void(T_frmLogin&)> abrirMain; // creates the main window and shows it modally
    static bool aplicacaoEncerrada;                    // set once the application was told to end
    static T_frmLogin* _frmLogin;                      // the login window on top

    // tolv.cnf of the program folder: branch (1-5) and group (6-7) of its last line.
    static std::pair<QString, QString> escolhaLembrada();
    // Whether the operator's senhas.grupo admits the group chosen in the combo.
    static bool pertenceAoGrupo(const QString& grupoOperador, const QString& grupoCombo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;
    bool enterPressed(QWidget* focused) override;

private:
    void montar();
    void encerrar();
    void janelaNovaTentativa();
    bool entraPorDigital() const;
    bool primeiraExecucao();
    void lerEscolhaLembrada();
    bool iniciado_ = false;
    bool conferindoSenha_ = false;
    bool filiaisCarregadas_ = false;
    QString operadorConferido_;
    DataSet empresas_;
};
