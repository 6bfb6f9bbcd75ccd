#pragma once
// "Cadastro Patrimônio": one fixed asset, new or altered. The caller chooses the mode before showing:
// novo() (situation fixed at "Ativo", "&Confirmar") or alterar(asset) ("&Alterar", the boxes filled
// from the asset, its sub-group and observation included). In a new asset the number box proposes the
// branch's last number plus one; a number already used in the branch is refused when the box is left
// and again by the database's unique key when two workstations save it at once. "Meses:" sets the next
// maintenance that many calendar months after the working date. The window closes after a save.

#include "payables/Imobilizado.h"
#include "platform/ui/Form.h"

#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

class T_frmImobCad : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmImobCad(QWidget* parent = nullptr);

    // The two modes, set before the window is shown.
    void novo();
    void alterar(const imobilizado::Ativo& ativo);
    bool emAlteracao() const { return alteracao_; }

    QComboBox* CboFilial;
    QLineEdit* txtnumero;
    QLineEdit* txtdescricao;
    QComboBox* Cbogrupo;
    QToolButton* SpeedButton2; // the groups window
    QComboBox* cbosubgrupo;
    QLineEdit* txtquantidade;
    QLineEdit* txtvalor;
    QLineEdit* txttaxa;
    QDateEdit* dtaquisicao;
    QLineEdit* dtgarantia; // dd/mm/yyyy, empty for none
    QComboBox* cbosit;
    QLineEdit* dtmanutencao; // dd/mm/yyyy, empty for none
    QSpinBox* RxSpinEdit1;   // "Meses:"
    QLineEdit* txtobs;
    QPushButton* btsair;
    QPushButton* btconfirma;
    QPushButton* BtAlterar;

    void FormShow();
    void CboFilialEnter();
    void CboFilialExit(QWidget* proximo);
    void txtnumeroEnter();
    void txtnumeroExit(QWidget* proximo);
    void CbogrupoEnter();
    void cbosubgrupoEnter();
    void cbositExit();
    void RxSpinEdit1Change(int meses);
    void SpeedButton2Click();
    void btconfirmaClick();
    void BtAlterarClick();

    // The branch code of the branch box (its first five characters).
    QString filial() const;
    // A date box's text as a date: an invalid date for an empty box; nullopt for a date that cannot
    // be read.
    static std::optional<QDate> lerData(const QLineEdit* campo);
    static void escreverData(QLineEdit* campo, const QDate& d);

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The boxes as an asset; nullopt (after the message) when a date cannot be read.
    std::optional<imobilizado::Ativo> lerCampos();
    bool gravar(bool alteracao);
    void aviso(const QString& texto, QChar tipo, QWidget* foco);

    bool alteracao_ = false;
    imobilizado::Ativo original_;
    bool verificando_ = false;
};
