#pragma once
// "Setores de Contas à Pagar": the payables sectors and, per sector, its sub-sectors with the payment
// defaults a new payable of the sub-sector takes (bank account to debit, expense account and
// sub-account). Renaming relabels the payables that carry the sector or sub-sector.

#include "payables/Setores.h"
#include "platform/ui/Form.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class DataSetModel;

class T_FrmSetorcp : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmSetorcp(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QTableView* DBGrid1;                      // sectors
    QPushButton *BitBtn1, *BitBtn2, *BitBtn4; // &Novo, &Alterar, &Excluir
    QFrame* pnlSetor;
    QLineEdit *Txtcod, *txtdescricao;
    QPushButton *BitBtn7, *BitBtn5, *BitBtn6; // OK (new), OK (alteration), &Sair
    QLabel* lblSubsetores;
    QTableView* DBGrid2; // sub-sectors
    QPushButton *BitBtn8, *BitBtn9, *BitBtn10;
    QFrame* pnlSubsetor;
    QLabel* lblCadastrando;
    QLineEdit *txtCodSub, *txtDescSub;
    QComboBox *cbodebito, *cboContaBanco, *cboconta, *cbosubconta;
    QPushButton *btcadsubsetor, *btaltsubsetor, *btsair;
    QPushButton* BitBtn3; // &Fechar

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void BitBtn7Click();
    void BitBtn5Click();
    void BitBtn6Click();
    bool TxtcodExit();
    void TabSheet2Show();
    void BitBtn8Click();
    void BitBtn9Click();
    void BitBtn10Click();
    void btcadsubsetorClick();
    void btaltsubsetorClick();
    void btsairClick();
    bool txtCodSubExit();
    void cboContaBancoEnter();
    void cbocontaEnter();
    void cbosubcontaEnter();

    const DataSet& setores() const;
    const DataSet& subsetores() const;
    void selecionarSetor(int linha);
    void selecionarSubsetor(int linha);

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aviso(const QString& texto, QChar tipo);
    void atualizarSetores();
    void atualizarSubsetores();
    int setorAtual() const;
    int subsetorAtual() const;
    payables::SubSetor subsetorDoPainel() const;

    DataSetModel* modeloSetores_;
    DataSetModel* modeloSub_;
};
