#pragma once
// "Auditoria de operadores do sistema": lists the audit rows of a period, filtered by branch,
// department, operator, document or customer, as a detailed or a simple printed report.

#include "core/access/RelatorioAuditoria.h"
#include "platform/ui/Form.h"

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPushButton;

class T_frmAuditoria : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmAuditoria(QWidget* parent = nullptr);

    // The openers: the logged-in operator must hold the right ("relauditoria" from the main menu and
    // the management assistant, "rotcadoper" from the operators register); refused: "Acesso negado  !".
    static bool abrir(const QString& direito, QWidget* parent = nullptr);

    // The post-update notice of this screen (opening).
    void FormShow();
    void cboFilialChange();
    void cboFilialExit();
    void BitBtn6Click(); // "Iniciar auditoria..."
    void BitBtn3Click(); // "&Fechar"

    acesso::FiltroAuditoria filtro() const;
    void setDepartamento(acesso::Departamento d);

    QComboBox* cboFilial;
    QComboBox* cboOperador;
    QLineEdit* txtdoc;
    QLineEdit* txtcodcli;
    QButtonGroup* RadioGroup2;
    QDateEdit* DataI;
    QDateEdit* DataF;
    QPushButton* BitBtn6;
    QPushButton* BitBtn3;
    QFrame* pnlAguarde;

private:
    void preencherOperadores();
};
