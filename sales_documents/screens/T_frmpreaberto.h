#pragma once
// "Pré-vendas NFe": the branch's pre-sales filtered by period, state, status and operator. Marks them
// (F2, all, none); records the marked open ones as sales in one batch ("Processar Selecionadas"), each
// whole or not at all, after listing what stands against them; turns one into a DAV; prints the DAV
// list on the fiscal printer; takes a manager's discount; shows a pre-sale's items; deletes one or all
// open pre-sales; exports one as an exchange file. The rules are plain functions of
// sales_documents/PreVendasAbertas.h.
//
//   T_frmpreaberto f(this); f.procuradoc = 42; f.showModal(); const qint64 n = f.numeroAtual();

#include "platform/ui/Form.h"
#include "sales_documents/PreVendasAbertas.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class DataSetModel;

class T_frmpreaberto : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmpreaberto(QWidget* owner = nullptr);

    // The pre-sale to open positioned on (0: the last row).
    qint64 procuradoc = 0;
    // The DAV printing has run: from then on only pre-sales with a coupon number are listed.
    bool DAV = false;
    // Set by a double-click on a row: the pre-sale the operator chose.
    qint64 escolhida = 0;

    QDateEdit *dataInicial, *dataFinal;
    QRadioButton *rdAberta, *rdFinalidas, *rdCancelas;
    QComboBox *cboStatus, *cboOperador;
    QCheckBox* chkSelecionadas;
    QPushButton *BitBtn4, *btMarca, *SpeedButton2, *btDesmarcaTodos;
    QTableView* DBGrid1;
    QMenu* PopDAV;
    QWidget* Panel1;
    QPushButton *btexcluir, *BitBtn2, *BitBtn3, *btExcluirTodas, *btXML, *BitBtn5, *BitBtn1;
    QGroupBox* pnldesconto;
    QLineEdit* txtdesconto;
    QPushButton *btconfirmar, *btcancelar;
    QGroupBox* pnlDAV;
    QPushButton* btDAV;
    QRadioButton *rdDAVECF, *rdDAVArquivo;
    QGroupBox* pnlRestricao;
    QPlainTextEdit* memRestricao;
    QPushButton* btnFechar;

    // The numero of the current row (0: none).
    qint64 numeroAtual() const;

    void ListarPreVendas();
    void btMarcaClick();
    void SpeedButton2Click();
    void btDesmarcaTodosClick();
    void BitBtn5Click();
    void transformarEmDAVClick();
    void btDAVClick();
    void BitBtn2Click();
    void btconfirmarClick();
    void btcancelarClick();
    void BitBtn3Click();
    void btexcluirClick();
    void btExcluirTodasClick();
    void btXMLClick();

protected:
    void primeiraExibicao() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DBGrid1TitleClick(int coluna);
    int linhaAtual() const;
    void posicionar(qint64 numero);
    Sessao sessao() const;
    // The workstation's work rows are free for staging; otherwise the operator is told and false.
    bool podeUsarTrabalho();
    void marcarTodos(bool marcar);

    DataSetModel* modelo_;
    documentos::prevenda::Fonte fonte_;
    bool fonteValida_ = false;
};
