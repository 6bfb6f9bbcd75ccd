#pragma once
// "Operadores": the operators register. A list of operators, one tab of right check boxes per group,
// a button column, a bottom strip (password renewal period, associated seller, group filter, agenda
// right) and the editing panel of an operator's own data. Handlers read the fields, call the steps
// of Operadores.h and show the result.

#include "platform/ui/DataSetModel.h"
#include "platform/ui/Form.h"

#include "core/access/Operadores.h"

#include <QHash>
#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;

class T_frmUsuarios : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmUsuarios(QWidget* parent = nullptr);

    // Creates the register, shows it modally and frees it (the main menu's "Operadores").
    static void abrir(QWidget* parent = nullptr);

    // The workstation's fingerprint reader, enrolling a finger with the operator's name as payload
    // (installed by the program; without it the register behaves as with no reader attached).
    static std::function<acesso::CapturaDigital(const QString& operador)>& capturarDigital();

    void FormShow();
    void cboGrupoFiltroChange();
    void BitNovoClick();
    void btConfirmaClick();
    void BitAlterarClick();
    void btConfirmaAlteracaoClick();
    void btCancelarClick();
    void BitExcluirClick();
    void padraoClick(const QString& item);
    void btNovaSenhaClick();
    void btImprimirClick();
    void btAuditoriaClick();
    void btnBloqueioClick();
    // "Capturar Biometria": enrols a finger of the selected operator through the reader and stores it.
    void btCapBiometriaClick();
    void txtvendedorChange();
    void cbohorafinExit();
    // Closing: stores the renewal period and the pending right edits.
    void FormClose();

    // Positions the list on an operator; the selected operator's name.
    bool posicionar(const QString& operador);
    QString selecionado() const;
    // The check box of a right column.
    QCheckBox* direito(const QString& coluna) const;

    QTableView* gridUsuarios;
    DataSetModel* modelo;
    QLabel* lblQtd;
    QTabWidget* pgDireitos;
    QPushButton* btDefault;
    QMenu* mnuPadrao;
    QPushButton* BitNovo;
    QPushButton* BitAlterar;
    QPushButton* BitExcluir;
    QPushButton* btNovaSenha;
    QPushButton* btImprimir;
    QPushButton* btAuditoria;
    QPushButton* BitBtn3;
    QPushButton* btCapBiometria;
    QPushButton* btnBloqueio;
    QSpinBox* rxdias;
    QComboBox* txtvendedor;
    QComboBox* cboGrupoFiltro;
    QCheckBox* chkusaragenda;

    QFrame* pnlcad;
    QLineEdit* txtNome;
    QLabel* lblNomeSoLetras; // shown when a key the name does not take (a digit, a sign) is refused
    QLineEdit* txtSenha;
    QLineEdit* txtConfSenha;
    QLineEdit* TxtSenOper;
    QComboBox* cboGrupo;
    QComboBox* cboFilial;
    QComboBox* cbohoraini;
    QComboBox* cbohorafin;
    QDateEdit* txtNasc;
    // A new operator's rights: "Nenhum acesso" (the default) or a profile of the "&Padrão" menu, picked
    // before "&Confirma"; shown only for a new operator.
    QComboBox* cboPadrao;
    QPlainTextEdit* memEmail;
    QComboBox* cboCargo;
    QPushButton* btCancelar;
    QPushButton* btConfirma;
    QPushButton* btConfirmaAlteracao;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void montarDireitos();
    void montarPainel();
    void carregar(const QString& posicionarEm);
    void mostrarDireitos();
    void aplicarPendentes();
    void aplicarPermissoes();
    void botoesHabilitados(bool sim);
    void preencherGrupos(QComboBox* box, bool comTodos);
    void preencherFiliais();
    void preencherVendedores();
    QString campoSelecionado(const QString& campo) const;
    struct DadosPainel;

    std::map<QString, QCheckBox*> caixas_; // right column -> its check box
    QString pendenteDe_;                   // operator whose edits are pending
    QHash<QString, bool> pendentes_;
    QString nomeEmEdicao_;
    bool mostrando_ = false;
    bool fechado_ = false;
};
