#pragma once
// The alteration panel of the payables list, "Alterando documento": the boxes of one open payable,
// each list refilled when the operator enters it, the sub-sector's bank-account rule, the checks on
// leaving the sub-sector and bank-account boxes, and the "+" buttons of creditor and sector. Hidden
// until "&Alterar"; the list's form writes it (T_frmContasaPagarAlteracao.cpp).

#include "payables/Alteracao.h"
#include "payables/Setores.h"

#include <QFrame>
#include <optional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace payables_telas {

class PainelAlteracao : public QFrame {
    Q_OBJECT
public:
    explicit PainelAlteracao(QWidget* parent);

    QLabel* lblTitulo;
    QComboBox *cboaltGrupo, *cboFilialAlt, *cboEmpresa;
    QPushButton* SpeedButton1; // "+" by "Empresa:"
    QLineEdit *txtDocumento, *txtValor;
    QDateEdit *txtDataDocumento, *txtVencimento;
    QComboBox *cboSetorAlt, *cbosubSetorAlt;
    QPushButton *SpeedButton2, *SpeedButton3; // "+" by "Setor :" and "Sub-Setor :"
    QComboBox* cbomaos;
    QLineEdit *txtHistorico, *txtChequeCad;
    QGroupBox* gbDespesa;
    QComboBox *cboconta, *cbosubconta;
    QLabel* lbldespesa;
    QPushButton* Spconf;
    QGroupBox* gbBanco;
    QComboBox* cboContaBanco;
    QLabel* lblconta;
    QPushButton *btFechar, *btconfAlt;

    // The payable's row put into the boxes.
    void preencher(const DataSet& linhas, int linha);
    // The boxes as they stand.
    payables::DadosAlteracao dados() const;
    // The contadebito of the chosen sub-sector ("" when none is known).
    QString contaDebito() const { return subsetor_ ? subsetor_->contaDebito : QString(); }
    // Whether the branch asks for an expense account ("Despesas / Controle" enabled).
    bool exigeDespesa = false;
    void habilitarDespesa(bool exige);

    // Entering a box refills its list.
    void cboaltGrupoEnter();
    void cboFilialAltEnter();
    void cboEmpresaEnter();
    void cboSetorAltEnter();
    void cbosubSetorAltEnter();
    void cbocontaEnter();
    void cbosubcontaEnter();
    void cboContaBancoEnter();
    void cboFilialAltSelect();
    void cbosubcontaSelect();
    void cbosubSetorAltSelect();
    // Leaving the box: false (and the focus kept) when its entry is refused.
    bool cbosubSetorAltExit();
    bool cboContaBancoExit();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpconfClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString filial() const;
    QString despesa_;
    std::optional<payables::SubSetor> subsetor_;
    DataSet subsetores_; // the sub-sector list of the chosen sector
};

} // namespace payables_telas
