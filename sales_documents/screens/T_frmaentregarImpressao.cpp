// The outputs of the items-to-deliver window: the delivery list of pending items, the list of items
// already delivered, and the address labels (continuous 15x7 cm on the text printer, or A4 sheets of 14).
// The branch box does not filter them; it is printed in the page header only.
#include "sales_documents/screens/T_frmaentregar.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_documents/ListasEntrega.h"
#include "sales_documents/screens/ImpressaoRomaneio.h"
#include "platform/db/TextoDoErro.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

// Builds the three output buttons into the row the caller passes and connects each to its handler.
// The label button has no click handler of its own: it opens a menu whose two actions choose the
// label format.
void T_frmaentregar::montarImpressao(QHBoxLayout* botoes)
{
    btlistagem = botaoNomeado(this, "btlistagem", QStringLiteral("&Listagem de Entrega"));
    btentregues = botaoNomeado(this, "btentregues", QStringLiteral("&Ítens já entregues"));
    btetiquetas = botaoNomeado(this, "btetiquetas", QStringLiteral("Imprimir &Etiquetas"));
    // setMenu does not take ownership of the menu, so the button is made its parent and deletes
    // it.
    menuEtiquetas = new QMenu(btetiquetas);
    EtiquetaContinua1 = menuEtiquetas->addAction(QStringLiteral("Etiqueta Contínua 15x7 cm"));
    EtiquetaLaser1 = menuEtiquetas->addAction(QStringLiteral("Etiqueta laser mod 14"));
    btetiquetas->setMenu(menuEtiquetas);
    // toggled fires only when the box changes, so the starting state has to be set here by hand to
    // agree with an unchecked box.
    btentregues->setEnabled(false);
    for (QPushButton* p : {btlistagem, btentregues, btetiquetas})
        botoes->addWidget(p);
    connect(chkentregues, &QCheckBox::toggled, btentregues, &QPushButton::setEnabled);
    connect(btlistagem, &QPushButton::clicked, this, &T_frmaentregar::btlistagemClick);
    connect(btentregues, &QPushButton::clicked, this, &T_frmaentregar::btentreguesClick);
    connect(EtiquetaContinua1, &QAction::triggered, this, &T_frmaentregar::EtiquetaContinua1Click);
    connect(EtiquetaLaser1, &QAction::triggered, this, &T_frmaentregar::EtiquetaLaser1Click);
}

// Shared by both list buttons; the flag picks the query, the wording of the empty message and the
// page header. The page-break question comes before the query, so it is asked even when the list
// turns out empty.
void T_frmaentregar::listar(bool entregues)
{
    const bool quebra = T_frmMensagens::Mensagem(QStringLiteral("Imprimir com quebra de página ?"), QLatin1Char('Q'),
                                                 {mbSim, mbNao});
    // Empty or non-numeric text gives 0, so the queries receive 0 when no document was typed;
    // "123" gives 123.
    const qint64 documento = txtdoc->text().trimmed().toLongLong();
    DataSet linhas;
    documentos::impressao::CabecalhoEntregas cab;
    QString erro;
    try {
        linhas = entregues ? documentos::itensEntreguesEntrega(_dm10().ConnecDm10, data1->date(), data2->date(), documento)
                           : documentos::itensPendentesEntrega(_dm10().ConnecDm10, data1->date(), data2->date(), documento);
        // The company name is that of the branch in glb_filial, not of the one in the branch box.
        // It is read inside the same try, so a failure here also abandons the list.
        cab.empresa = _dm10()
                          .ConnecDm10
                          .scalar(QStringLiteral("select fantasia from filiais where codigofilial=:f"),
                                  {{QStringLiteral("f"), glb_filial}})
                          .toString();
    } catch (const DbError& e) {
        // Only the text is kept here; the message box opens once the try block is over.
        erro = db::textoAoOperador(e);
    }
    if (!erro.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Aconteceu um erro, anote e entre em contacto : \r\r") + erro,
                                 QLatin1Char('E'), {mbOk});
        return;
    }
    if (linhas.isEmpty()) {
        T_frmMensagens::Mensagem(entregues ? QStringLiteral("Nenhum ítem para imprimir !")
                                           : QStringLiteral("Nenhum ítem para entrega !"),
                                 QLatin1Char('I'), {mbOk});
        return;
    }
    // From here on there is at least one row, and the header is filled from the same two dates the
    // query used.
    cab.filial = cbofilial->currentText();
    cab.operador = glb_operador;
    cab.inicio = data1->date();
    cab.fim = data2->date();
    cab.agora = relogio::agora();
    cab.jaEntregues = entregues;
    const report::TextReport r = documentos::impressao::listaEntregas(linhas, cab, quebra);
    report::PreviewWindow::preview(r.document(), opcoesImpressaoDaEstacao(), r.title(), this);
}

void T_frmaentregar::btlistagemClick()
{
    listar(false);
}

void T_frmaentregar::btentreguesClick()
{
    listar(true);
}

// Reads the pending rows for both label formats. The result is empty both when nothing is pending
// and when the query fails, and the operator has been told by then, so callers only test isEmpty
// and return.
DataSet T_frmaentregar::pendentes()
{
    DataSet linhas;
    ui::comErroMostrado([&] {
        linhas = documentos::itensPendentesEntrega(_dm10().ConnecDm10, data1->date(), data2->date(),
                                                   txtdoc->text().trimmed().toLongLong());
    });
    if (linhas.isEmpty())
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum ítem para entrega !"), QLatin1Char('I'), {mbOk});
    return linhas;
}

void T_frmaentregar::EtiquetaContinua1Click()
{
    const DataSet linhas = pendentes();
    if (linhas.isEmpty())
        return;
    const report::TextReport r = documentos::impressao::etiquetasContinuas(linhas);
    // Rows may exist and still produce no label; a report with no page is not previewed.
    if (r.page() == 0)
        return;
    report::PreviewWindow::preview(r.document(), opcoesImpressaoDaEstacao(), r.title(), this);
}

void T_frmaentregar::EtiquetaLaser1Click()
{
    const DataSet linhas = pendentes();
    if (linhas.isEmpty())
        return;
    // This layout comes back as a finished document rather than a text report, so the preview
    // title is taken from the document itself.
    const report::Document d = documentos::impressao::etiquetasLaser(linhas);
    report::PreviewWindow::preview(d, opcoesImpressaoDaEstacao(), d.title, this);
}
