#pragma once
// "Finalizando a Pré-Venda": the cash desk brings a pre-sale (or up to six) taken at a counter into the
// workstation's work rows, checks its fiscal classification, stock and customer, and either records the
// sale at once with the pre-sale's payment split ("&Finalizar"), or hands the items to the counter sale
// to be changed and paid there ("&Recalcular"). "Á vista" turns the payment into cash, "Desconto
// &Gerencial" takes a manager's extra discount off the earliest-due line. The rules are plain functions of
// sales_documents/RetomadaPreVenda.h; finishing is in T_FrmPreVendaFinalizar.cpp.

#include "platform/db/Currency.h"
#include "platform/ui/Form.h"
#include "sales_documents/RetomadaPreVenda.h"

#include <QPointer>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class DataSetModel;
class T_FrmPedido1;

class T_FrmPreVenda : public ui::Form {
    Q_OBJECT
public:
    // pedido: the counter sale that opened it ("&Recalcular" fills its fields).
    explicit T_FrmPreVenda(T_FrmPedido1* pedido, QWidget* owner = nullptr);

    QLineEdit* txtnumero;
    QCheckBox* chkmultiplas;
    QLineEdit* txtnumeros[5]; // txtnumero2 .. txtnumero6
    QCheckBox* Chkopcao;
    QCheckBox* chkItensPositivos;
    QTableView* DBGrid1;
    QTableView* DBGrid2;
    QLabel* Label6;
    QPlainTextEdit* Memo1;
    QPlainTextEdit* memObs;
    QLineEdit* txttotal;
    QPushButton* btnAbertas;
    QPushButton* btSair;
    QPushButton* btfinalizar;
    QPushButton* btrecalcular;
    QPushButton* btavista;
    QPushButton* btalterardesconto;
    QPushButton* btImportarXML;
    QPushButton* BitBtn5;
    QWidget* Panel2;
    QGroupBox* pnldesconto;
    QLineEdit* txtdesconto;
    QPushButton* btconfirmar;
    QPushButton* btcancelar;

    // The tally of the payment lines and the customer checks.
    documentos::prevenda::Apuracao apuracao;
    bool restricao = false, ultrapassado = false, inadimplente = false;
    Currency credito;
    bool iniciado = false;
    QString ecf = QStringLiteral("0");

    void txtnumeroExit();
    void inserir(const QString& numero);
    void btSairClick();
    void btavistaClick();
    void btalterardescontoClick();
    void btconfirmarClick();
    void btcancelarClick();
    void btfinalizarClick();
    void btrecalcularClick();
    void btImportarXMLClick();
    // "&Abertas": the open pre-sales list; its chosen or current pre-sale goes to the number field.
    void btnAbertasClick();
    // "Alterar venc. Vlrs dos chqs" on a cheque line: the payment lines' editor.
    void BitBtn5Click();

protected:
    bool enterPressed(QWidget* focused) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void chkmultiplasClick();
    void ChkopcaoClick();
    // Reload of the grids and the tally (CarregarPreVenda).
    void carregar();
    void validarCliente(bool liberarSaldo);
    void recusar(const QString& texto, QChar tipo = QLatin1Char('I'));
    // The coupon opened and every item registered; false (coupon cancelled, message shown) on a refusal.
    bool registrarItensNoCupom();
    QList<qint64> numeros() const;
    QString numerosJuntos() const;
    Sessao sessao() const;
    void marcarEFechar();

    QPointer<T_FrmPedido1> pedido_;
    documentos::prevenda::Fonte fonte_;
    DataSet cabecalho_;
    DataSet cliente_;
    DataSetModel* itens_;
    DataSetModel* pagamentos_;
    bool fonteValida_ = true;
};
