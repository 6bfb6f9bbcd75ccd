#pragma once
// The items window of a sale document, a pre-sale, a DAV or a reversed document: its totals and lines;
// from it a line or every line goes into the open return (T_frmdevolucao), lines are marked for
// delivery from the deposit (or the mark undone), the delivery of the document is concluded (F9),
// lines are chosen for a delivery manifest, a line's lot is changed, the lines are listed, and the
// items to deliver of the document are shown.
//
//   T_FrmDocItens f(this); f.doc = 123; f.Data = data; f.showModal();

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QDateTime>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QWidget;
class DataSetModel;

class T_FrmDocItens : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmDocItens(QWidget* parent = nullptr);

    // Inputs set before showing.
    double doc = 0;
    QString arquivo;
    QString origem; // "prevenda", "dav" or empty for a sale document
    bool PermitirEntrega = true;
    QDate Data;

    QLabel *lblTitulo, *lblQtd, *lblBruto, *lblEncargos, *lblDesconto, *lblPago, *lblVendedor, *lblClasse, *lblData,
        *lblCliente;
    QTableView* DBGrid1;
    QWidget* pnlBotoes; // the return, listing, lot and items-to-deliver buttons
    QPushButton *btdevolver, *btdevolvertodos, *btimprimir, *btlote, *btveritens;
    QPushButton *btaentregar, *btromaneio, *btconcluir, *btsair;
    QCheckBox* chkTodos;   // "Colocar Todos"
    QGroupBox* pnlDestino; // "Destino da devolução"
    QRadioButton *rbDeposito, *rbPrateleira;
    QPushButton *btOkDestino, *btCancelaDestino;
    QGroupBox* pnlLote; // "Lote Nº"
    QLineEdit* txtlote;
    QPushButton *btOkLote, *btCancelaLote;

    DataSet ClientDataSetDoc;   // the document header
    DataSet ClientDataSetVenda; // the lines

    // The show step (loading), also run without showing by the callers that mark unshown.
    void FormShow();
    // Shown beside the return window for a document whose header the return window read.
    void abrirDocumento(qint64 documento, const DataSet& cabecalho);
    void btdevolverClick();
    void btdevolvertodosClick();
    void btOkDestinoClick();
    void btloteClick();
    void btOkLoteClick();
    void btromaneioClick();
    void btaentregarClick();
    void ConcluirEntrega();
    void btveritensClick();
    void btimprimirClick();
    void DBGrid1DblClick();
    int linhaAtual() const;
    // The listing as printed (title "Ítens do cupom").
    report::TextReport listagem(const QString& empresa, const QDateTime& agora) const;

protected:
    void primeiraExibicao() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void lerLinhas();
    void preencherRotulos();
    bool estornado() const;
    DataSetModel* modelo_;
};

namespace documentos {
// The items window of a recent document (the document list's "F10 - Ver &Itens"), modal: the manifest
// and deposit-delivery buttons as the list asks; for a reversed document the delivery, return and
// manifest buttons and the button panel disabled.
void abrirItensDocumento(QWidget* pai, int documento, const QDate& data, bool estornado, bool romaneio = false,
                         bool entrega = false, bool permitirEntrega = true);
// Every line of the document marked for deposit delivery without showing the window (the document
// list's delivery action; the caller checked the right entregaposterior). False when refused (the
// message was shown).
bool marcarTodosParaEntrega(QWidget* pai, int documento, const QDate& data, bool permitirEntrega);
} // namespace documentos
