// The document list's invoice tab: the invoice of the current document, refused for a document of
// another branch, a reversed one or one that was not a sale, and asked again for one already invoiced;
// and the typed-items invoice. The invoice window itself belongs to the invoices subsystem.
#include "core/Globals.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_documents/Servicos.h"
#include "sales_documents/screens/T_FrmDocs.h"

#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>

// Connects the invoice buttons and adds those for manual invoices. BitBtn1, BitBtn7, BitBtn9 and
// PopGeral must exist before it runs, and a second run would add the buttons and menu items twice.
void T_FrmDocs::ligarNotaFiscal()
{
    // A window that was not supplied leaves its buttons disabled. This state is set once, here,
    // while the handlers look the window up again at each click.
    const bool instalada = bool(documentos::telasExternas().notaFiscal);
    BitBtn1->setEnabled(instalada);
    BitBtn7->setEnabled(instalada);
    connect(BitBtn1, &QPushButton::clicked, this, &T_FrmDocs::NFAvulsa1Click);
    connect(BitBtn7, &QPushButton::clicked, this, &T_FrmDocs::NFdoDocumento1Click);
    // The issued-invoice list, and the hand-written invoices (button and menu item each).
    const documentos::TelasExternas& t = documentos::telasExternas();
    BitBtn9->setEnabled(bool(t.notasEmitidas));
    connect(BitBtn9, &QPushButton::clicked, this, [this] {
        if (documentos::telasExternas().notasEmitidas)
            documentos::telasExternas().notasEmitidas(this);
    });
    BitBtn6 = new QPushButton(QStringLiteral("Nota Fiscal Manual"), BitBtn9->parentWidget());
    BitBtn6->setObjectName(QStringLiteral("BitBtn6"));
    BitBtn10 = new QPushButton(QStringLiteral("Listagem de NF manuais"), BitBtn9->parentWidget());
    BitBtn10->setObjectName(QStringLiteral("BitBtn10"));
    // Both buttons are inserted directly after BitBtn9, so the one inserted last stands first: the
    // row reads BitBtn9, BitBtn6, BitBtn10. Swapping the two lines would swap the buttons.
    if (auto* h = qobject_cast<QBoxLayout*>(BitBtn9->parentWidget()->layout())) {
        h->insertWidget(h->indexOf(BitBtn9) + 1, BitBtn10);
        h->insertWidget(h->indexOf(BitBtn9) + 1, BitBtn6);
    }
    NotaFiscalManual1 = PopGeral->addAction(QStringLiteral("Nota Fiscal Manual"));
    ListagemdeNFavulsas1 = PopGeral->addAction(QStringLiteral("Listagem de NF manuais"));
    // Each button and its menu item get their state from the same test, so they are enabled or
    // disabled together.
    BitBtn6->setEnabled(bool(t.notaManual));
    NotaFiscalManual1->setEnabled(bool(t.notaManual));
    BitBtn10->setEnabled(bool(t.notasManuais));
    ListagemdeNFavulsas1->setEnabled(bool(t.notasManuais));
    connect(BitBtn6, &QPushButton::clicked, this, &T_FrmDocs::NotaFiscalManual1Click);
    connect(NotaFiscalManual1, &QAction::triggered, this, &T_FrmDocs::NotaFiscalManual1Click);
    // One function serves both the button and the menu item. It asks telasExternas again instead
    // of holding on to the local reference t.
    auto listagem = [this] {
        if (documentos::telasExternas().notasManuais)
            documentos::telasExternas().notasManuais(this);
    };
    connect(BitBtn10, &QPushButton::clicked, this, listagem);
    connect(ListagemdeNFavulsas1, &QAction::triggered, this, listagem);
}

void T_FrmDocs::NotaFiscalManual1Click()
{
    if (!documentos::telasExternas().notaManual)
        return;
    if (linhaAtual() < 0) {
        aviso(QStringLiteral("Escolha um documento."), QLatin1Char('I'));
        return;
    }
    // The values handed to the window are copied from the row, so it is read again first;
    // otherwise an old total or invoice number could be passed on.
    atualizarAtual();
    const int l = linhaAtual();
    documentos::AberturaNotaManual a;
    a.documento = docs_.field(l, QStringLiteral("documento")).asInteger();
    a.data = docs_.field(l, QStringLiteral("data")).asDate();
    a.nome = docs_.field(l, QStringLiteral("nome")).asString();
    a.total = docs_.field(l, QStringLiteral("total")).asCurrency();
    a.nrnotafiscal = docs_.field(l, QStringLiteral("nrnotafiscal")).asInteger();
    // The row is read again only when the window answers true.
    if (documentos::telasExternas().notaManual(this, a))
        atualizarAtual();
}

// The checks run from branch to reversal to kind of document, and the first that fails gives the
// message. The question about an earlier invoice comes last, so it is asked only for a document
// that may be invoiced.
void T_FrmDocs::NFdoDocumento1Click()
{
    if (!documentos::telasExternas().notaFiscal)
        return;
    if (linhaAtual() < 0) {
        aviso(QStringLiteral("Escolha um documento, para emitir uma NFe."), QLatin1Char('I'));
        return;
    }
    atualizarAtual();
    const int l = linhaAtual();
    const QString filial = docs_.field(l, QStringLiteral("codigofilial")).asString();
    if (filial != glb_filial) {
        aviso(QStringLiteral("Este documento não foi emitido nesta filial\rele foi emitido na filial ") + filial +
                  QStringLiteral("."),
              QLatin1Char('I'));
        return;
    }
    if (docs_.field(l, QStringLiteral("estornado")).asString() == QLatin1String("S")) {
        aviso(QStringLiteral("Este documento foi cancelado !"), QLatin1Char('I'));
        return;
    }
    const QString financeiro = docs_.field(l, QStringLiteral("dpfinanceiro")).asString();
    // Only the exact text "Venda" passes; any other value is refused and named in the message.
    if (financeiro != QLatin1String("Venda")) {
        aviso(QStringLiteral("Este documento não foi uma venda\rfoi um ") + financeiro + QStringLiteral("."),
              QLatin1Char('I'));
        return;
    }
    documentos::AberturaNota a;
    a.documento = docs_.field(l, QStringLiteral("documento")).asInteger();
    // After trimming, an empty text or "0" means no invoice yet. A number such as "123" leads to
    // the question, and only a yes sets reemitida and passes "123" as numeroAnterior.
    const QString numero = docs_.field(l, QStringLiteral("nrnotafiscal")).asString().trimmed();
    if (!numero.isEmpty() && numero != QLatin1String("0")) {
        if (!T_frmMensagens::Pergunta(
                QStringLiteral("Já foi emitida uma nota fiscal para este documento!!\rN.F. :") + numero +
                QStringLiteral(" Deseja emitir novamente ?")))
            return;
        a.reemitida = true;
        a.numeroAnterior = numero;
    }
    // The document's date chooses the source of the items: with glb_data at 10 March, a document
    // of 10 March gives "venda" and one of 9 March gives "vendaarquivo".
    a.arquivovenda = docs_.field(l, QStringLiteral("data")).asDate() == glb_data ? QStringLiteral("venda")
                                                                                 : QStringLiteral("vendaarquivo");
    documentos::telasExternas().notaFiscal(this, a);
}

// Needs no current document: avulsa marks the invoice as typed by hand, and the list is not
// consulted.
void T_FrmDocs::NFAvulsa1Click()
{
    if (!documentos::telasExternas().notaFiscal)
        return;
    documentos::AberturaNota a;
    a.avulsa = true;
    a.arquivovenda = QStringLiteral("vendanf");
    documentos::telasExternas().notaFiscal(this, a);
}
