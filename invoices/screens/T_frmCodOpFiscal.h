#pragma once
// "COF-Código de Operação Fiscal": the tax-rule presets (table cof, shared by every branch) listed,
// included, changed and deleted. Opened from the menu and from the invoice entry's "Aplicar C.O.F",
// which takes the preset current in the list when the window closes (whichever button closed it).
//
//   T_frmCodOpFiscal f(this);
//   f.cfopItem = "5.102";   // the invoice item's CFOP, shown by the CFOP box (empty from the menu)
//   f.showModal();
//   DataSet p = f.presetAtual();

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

class T_frmCodOpFiscal : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmCodOpFiscal(QWidget* parent = nullptr);

    QString cfopItem;   // the CFOP of the invoice item current when the window was opened
    QString tipo;       // "S" or "E": filters the CFOP and PIS/COFINS lists
    QString mensagem;   // the last message shown

    // The preset current in the list (one row), empty when the list is empty.
    DataSet presetAtual() const;

    QTableView* DBGrid1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn6;
    QGroupBox* pnlDados;
    QLineEdit* txtDescricao;
    QComboBox *cboTipo, *cboNaturezaOperacao, *cboSerie, *cboCfopAlteracao, *ItensNfeCSTICMS;
    QLineEdit *ItensNfepICMS, *ItensNfepICMSST, *ItensNfepRedICMS, *ItensNfepRedICMSST, *ItensNfeMVAST;
    QComboBox* ItensNfeCSTPIS;
    QLineEdit* ItensNfepPIS;
    QComboBox* ItensNfeCSTCOFINS;
    QLineEdit* ItensNfepCOFINS;
    QComboBox* ItensNfeCSTIPI;
    QLineEdit* ItensNfepIPI;
    QPushButton *btnIncluir, *btnAlterar, *btnFechar;

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void btnIncluirClick();
    void btnAlterarClick();
    void btnFecharClick();
    void cboTipoExit();
    void cboCfopAlteracaoEnter();
    void cboSerieEnter();
    void cstContribuicaoEnter(QComboBox* c);

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lerLista(qint64 manter = 0);
    void limparPainel();
    bool pergunta(const QString& t);
    DataSetModel* lista_;
};
