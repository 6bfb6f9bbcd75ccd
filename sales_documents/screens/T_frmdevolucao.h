#pragma once
// "Devolução de Produtos": a return typed freely by product code or from the items of a sale document
// (the document-items window beside it), finished under the right vendevolucao or a release, and its
// return note. With txtnumero disabled the window only shows a return (view mode): the cash
// withdrawal, the customer statement and the payment screen open it so.
//
//   documentos::verDevolucao(this, numero, true);

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"
#include "platform/ui/Form.h"

#include <QDateTime>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class DataSetModel;
class T_FrmDocItens;

class T_frmdevolucao : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmdevolucao(QWidget* parent = nullptr);
    ~T_frmdevolucao() override;

    // The return window open on this workstation (the document-items window works on it); null when none.
    static T_frmdevolucao* _frmdevolucao;

    QWidget* pnlTopo;
    QLabel *lblTitulo, *lblNumeroDv, *Label4;
    QLineEdit *txtnumero, *txtdoc, *txtnome;
    QComboBox *txtvendedor, *cboclasse;
    QPushButton *btnova, *btabrir, *btcliente;
    QGroupBox* grpfinanceira;
    QLineEdit *txtentrada, *desclasse, *txtabatimento;
    QGroupBox* RadioGroup1;
    QRadioButton *rbCompra, *rbCrediario; // "Comp.Produto" | "Abater Crediário"
    QGroupBox* grpLivre;                  // the free-entry box
    QLineEdit *txtcodigo, *txtprecooriginal, *txtPreco, *txtqtd, *txtitem;
    QGroupBox* grpDestino; // "Destino Entrada"
    QLineEdit *txtdep, *txtprat;
    QPlainTextEdit* MemObs;
    QTableView* DBGrid1;
    QLineEdit* txtTotal;
    QPushButton *btfinaliza, *btexcluir, *btimprimir, *btsair;

    Currency custo, customedio;
    QString grade = QStringLiteral("nenhuma");
    bool alterardoc = false;
    // The sold quantity of the document line chosen in the document-items window (0: none).
    Currency qtdLinhaDocumento;
    // The hidden document-items window of this return.
    T_FrmDocItens* docItens = nullptr;

    void btnovaClick();
    void btabrirClick();
    void txtdocExit();
    void txtvendedorEnter();
    void cboclasseEnter();
    void txtcodigoEnter();
    void txtcodigoExit();
    void txtqtdExit();
    void txtdepExit();
    void txtpratExit();
    // "Total  item:" follows the quantity typed at the item's price.
    void totalDoItem();
    void txtitemExit();
    void btexcluirClick();
    void btfinalizaClick();
    void btclienteClick();
    void Soma();
    void impressao();

    qint64 numero() const;
    QString documentoTexto() const;
    // The return note of the return on screen, as printed.
    report::TextReport notaDevolucao(const QString& empresa, const QDateTime& agora) const;

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter in an entry field runs its exit step; the step puts the focus where it goes next, else
    // the focus moves on.
    bool enterPressed(QWidget* focused) override;

private:
    void focar(QWidget* w);
    bool sairDe(QWidget* campo, QWidget* destino);
    bool saindo_ = false;
    QWidget* focoPedido_ = nullptr;
    void lerItens(bool porProduto = false);
    void aviso(const QString& texto, QChar tipo, QWidget* foco = nullptr);
    void definirVendedor(const QString& codigo);
    // A return of a sale document is charged to that document's seller ("000": none): the seller box
    // shows it and is locked, and no seller is asked for; a free return's seller is chosen.
    void fixarVendedorDoDocumento(const QString& codigo);
    void liberarVendedor();
    bool vendedorDoDocumento_ = false;
    void carregarVendedores();
    // The item needs a seller and the return has none: the return comes to the front with the seller
    // box focused and its list open; the seller picked there takes the focus back to the quantity.
    void pedirVendedor();
    bool vendedorPedido_ = false;
    void definirClasse(const QString& codigo);
    void limparItem();
    bool modoVisualizacao() const;
    DataSet itens_;
    DataSetModel* modelo_;
    DataSet produto_;
};

namespace documentos {
// "Devolução de Produtos", modal (main menu, Ctrl+E, the counter sale's F9).
void abrirDevolucao(QWidget* pai);
// The return in view mode ("Ver &Itens" of the screens that use returns); semItem also disables the
// item total.
void verDevolucao(QWidget* pai, int numero, bool semItem = false);
} // namespace documentos
