#pragma once
// "Produtos a serem entregues": the items to deliver from the deposit by branch, period, document or
// customer; a partial delivery of a waiting row ("OK"), the delivery of every pending row of a
// document (also run unshown: btentregaClick), the delivery receipt and the delivery-data editor.
// T_frmEntrega ("Dados Entrega") edits the document's delivery data.
//
//   T_frmaentregar f(this); f.txtdoc->setText("123"); f.doc = 123; f.btentregaClick();

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"
#include "platform/ui/Form.h"

#include <QDateTime>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class DataSetModel;

class T_frmaentregar : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmaentregar(QWidget* parent = nullptr);

    qint64 doc = 0;
    bool pergunta = false;
    DataSet ClientDataSetDoc; // the document's header, when the caller has it
    DataSet ClientDataSetitensaEnt;
    bool listaAberta = false;

    QLabel *lblTitulo, *lblEntrega;
    QDateEdit *data1, *data2;
    QComboBox* cbofilial;
    QLineEdit *txtdoc, *txtnome, *txtqtd;
    QPushButton *btcliente, *btdocumento, *btseleciona, *btdia;
    QCheckBox* chkentregues; // "Já entregues"
    QTableView* DBGrid1;
    QGroupBox* GroupBox2; // the delivery data of the document
    QLabel *lblRecebedor, *lblEndereco, *lblNumero, *lblBairro, *lblCidade;
    QPushButton *btok, *btentrega, *btrecibo, *btmudar, *btsair;
    // The delivery lists and labels (T_frmaentregarImpressao.cpp).
    QPushButton *btlistagem, *btentregues, *btetiquetas;
    class QMenu* menuEtiquetas;
    class QAction *EtiquetaContinua1, *EtiquetaLaser1;

    void btselecionaClick();
    void btdiaClick();
    void escolherLinha();
    void txtqtdExit();
    void btokClick();
    void DBGrid1DblClick();
    void btentregaClick();
    void btreciboClick();
    void btmudarClick();
    void btclienteClick();
    void cbofilialEnter();
    void btlistagemClick();
    void btentreguesClick();
    void EtiquetaContinua1Click();
    void EtiquetaLaser1Click();
    int linhaAtual() const;
    // The delivery receipt of the rows given, as printed.
    report::TextReport recibo(const DataSet& linhas, const QString& documento, const QDateTime& agora) const;

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montarImpressao(class QHBoxLayout* botoes);
    void listar(bool entregues);
    DataSet pendentes();
    void preencherEntrega();
    QString filialEscolhida() const;
    DataSetModel* modelo_;
};

class QDateEdit;

class T_frmEntrega : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmEntrega(QWidget* parent = nullptr);

    QString documento;
    qint64 codCliente = 0;

    QLabel* lblTitulo;
    QLineEdit *txtrecebedor, *txtendent, *txtnument, *txtbaient, *txtcidadeent, *txtentrega, *TxtCep;
    QComboBox* cbohora;
    QDateEdit* DataEnt;
    QPushButton *btcaptura, *btcliente, *btok, *btcancelar;

    void btcapturaClick();
    void btclienteClick();
    void btokClick();

protected:
    void primeiraExibicao() override;
};
