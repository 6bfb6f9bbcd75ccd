// The return note of T_frmdevolucao and the list of returns, T_frmContDevolucao.
#include "sales_documents/screens/T_frmContDevolucao.h"
#include "sales_documents/screens/T_frmdevolucao.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/LimpezaTexto.h"
#include "core/Relogio.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "sales_documents/Devolucao.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

// Lays the note out as text by row and column. The company name and the moment come in as
// arguments; everything else is read from the widgets, itens_ and glb_operador, so the items must
// already be loaded. Rows 1 to 9 are fixed, and rows from 10 on depend on how many items there
// are.
report::TextReport T_frmdevolucao::notaDevolucao(const QString& empresa, const QDateTime& agora) const
{
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Impressão de Devolução"));
    r.open();
    r.print(1, 1, empresa, report::Bold | report::Expanded);
    r.print(2, 1, QStringLiteral("Pedido de Devolução de Mercadoria Número:") + QString::number(numero()),
            report::Bold);
    r.printRight(2, 80, QStringLiteral("Data: ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")));
    // Only the first three characters of the combo text go on the note, so an entry such as "012
    // MARIA" prints as "012".
    r.print(3, 1,
            QStringLiteral("Vendedor: ") + txtvendedor->currentText().left(3) + QStringLiteral("   Operador: ") +
                glb_operador);
    r.printRight(3, 80, QStringLiteral("Hora:   ") + agora.time().toString(QStringLiteral("hh:mm:ss")));
    // The client is taken from the first item row. With no items the label is printed alone, since
    // there is no row 0 to read.
    r.print(4, 1,
            QStringLiteral("Cliente:") +
                (itens_.isEmpty() ? QString() : itens_.field(0, QStringLiteral("cliente")).asString()));
    r.print(5, 1,
            QStringLiteral("Entrada: ") + txtentrada->text() + QStringLiteral(" Desc./Class.:") + desclasse->text());
    // This shares row 5 with the entry text, starting at column 40, and appears only when the
    // document text is exactly "0"; an empty text does not match.
    if (documentoTexto() == QLatin1String("0"))
        r.print(5, 40, QStringLiteral("Sem Retorno para o Estoque "));
    r.print(6, 1, QStringLiteral("Documento : ") + documentoTexto());
    r.print(7, 1, QString(80, QLatin1Char('=')));
    r.print(8, 1, QStringLiteral("[CODIGO] [PRODUTO                            ][ QTD.  ][  PREÇO   ][ TOTAL    ]"),
            report::Bold | report::Pitch12);
    r.print(9, 1, QString(80, QLatin1Char('=')));
    // The row counter moves together with the item index. Three items take rows 10 to 12 and leave
    // l at 13, so the total falls on row 15, the abatement on 16, the remark on 17 and the
    // signatures on 19 and 20. With no items the total is on row 12.
    int l = 10;
    Currency total;
    for (int i = 0; i < itens_.recordCount(); ++i, ++l) {
        r.print(l, 2, itens_.field(i, QStringLiteral("codigo")).asString());
        // Cut to 30 characters, the name ends at column 37 at the latest and stays clear of the
        // quantity at column 42.
        r.print(l, 8, itens_.field(i, QStringLiteral("produto")).asString().left(30));
        r.print(l, 42, itens_.field(i, QStringLiteral("quantidade")).asCurrency().format(u"##0.00"));
        r.printValue(l, 46, QStringLiteral("#,##0.00"), itens_.field(i, QStringLiteral("preco")).asCurrency());
        r.printValue(l, 55, QStringLiteral("#,##0.00"), itens_.field(i, QStringLiteral("total")).asCurrency());
        // The sum uses each row's stored total, not price times quantity worked out again.
        total += itens_.field(i, QStringLiteral("total")).asCurrency();
    }
    l += 2;
    r.print(l, 1, QStringLiteral("Total da devolução => R$") + total.format(u"##,##0.00"), report::Bold);
    // The abatement is printed as typed on the screen and is not subtracted from the total above
    // it.
    r.print(l + 1, 1,
            QStringLiteral("Vlr. Abatimento Fec.=> R$") +
                Currency::fromString(txtabatimento->text()).format(u"##,##0.00"));
    r.print(l + 2, 1,
            rbCrediario->isChecked() ? QStringLiteral("OBS.: Abater no crdiário do cliente.")
                                     : QStringLiteral("OBS.: Crédito para compra de outro produto."),
            report::Bold);
    r.print(l + 4, 1, QStringLiteral("_________________________          ____________________________"));
    r.print(l + 5, 1, QStringLiteral("   Operador                            Resp. Estoque "));
    r.print(l + 7, 1,
            QStringLiteral("***** Essa devolução apenas terá efeito após sua finalização como troca, baixa de "
                           "débito ou sangria **********"),
            report::Condensed);
    r.close();
    return r;
}

// The branch name is queried and the note composed inside one guarded call, so an error in either
// is shown and no preview opens.
void T_frmdevolucao::impressao()
{
    report::TextReport r;
    report::PrintOptions op;
    if (!ui::comErroMostrado([&] {
            const QString empresa = _dm6()
                                        .ConnecDm6
                                        .scalar(QStringLiteral("select fantasia from filiais where codigofilial=:f"),
                                                {{QStringLiteral("f"), glb_filial}})
                                        .toString();
            // The clock is read once, so the date and the time on the note belong to the same
            // instant.
            r = notaDevolucao(empresa, relogio::agora());
        }))
        return;
    // The setting is read only if its column exists; otherwise op keeps its default for the print
    // manager.
    const LinhaParametros ecf = parametrosAtuais().ecf;
    if (ecf.temColuna(QStringLiteral("usargerenciador")))
        op.usePrintManager = report::usaGerenciador(ecf.texto(QStringLiteral("usargerenciador")));
    report::PreviewWindow::preview(r.document(), op, r.title(), this);
}

// Builds the widgets and connections only. The rows are loaded later, by primeiraExibicao.
T_frmContDevolucao::T_frmContDevolucao(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmContDevolucao"));
    setWindowTitle(QStringLiteral("Controle de Devoluções últimos 10 dias"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Controle de Devoluções últimos 10 dias"), this));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    // The first text of each pair is the field name in the data set, the second the heading shown.
    // The field names must match what listaDevolucoes returns.
    modelo_->setColumns({{QStringLiteral("numero"), QStringLiteral("Numero")},
                         {QStringLiteral("data"), QStringLiteral("Data")},
                         {QStringLiteral("operador"), QStringLiteral("Operador")},
                         {QStringLiteral("finalizada"), QStringLiteral("Finalizada")},
                         {QStringLiteral("documento"), QStringLiteral("documento")},
                         {QStringLiteral("codigofilial"), QStringLiteral("Filial")},
                         {QStringLiteral("notafiscal"), QStringLiteral("Nota Fiscal")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1);
    v->addWidget(DBGrid1, 1);
    auto* h = new QHBoxLayout;
    btAbertas = botaoNomeado(this, "btAbertas", QStringLiteral("Somente as abertas"));
    btSair = botaoNomeado(this, "btSair", QStringLiteral("&Sair"));
    h->addWidget(btAbertas);
    h->addStretch();
    h->addWidget(btSair);
    v->addLayout(h);
    resize(640, 460);
    connect(btAbertas, &QPushButton::clicked, this, [this] { carregar(true); });
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
}

void T_frmContDevolucao::primeiraExibicao()
{
    carregar(false);
    DBGrid1->setFocus();
}

// The assignment happens only after listaDevolucoes has returned, so when it fails
// ClientDataSetContDv still holds the previous rows and the grid is given those again.
void T_frmContDevolucao::carregar(bool somenteAbertas)
{
    ui::comErroMostrado(
        [&] { ClientDataSetContDv = documentos::listaDevolucoes(_dm6().ConnecDm6, glb_data, somenteAbertas); });
    modelo_->setDataSet(ClientDataSetContDv);
}

namespace documentos {
void abrirControleDevolucoes(QWidget* pai)
{
    // The form lives on the stack: showModal holds this function until the window closes, and the
    // form is destroyed on return.
    T_frmContDevolucao f(pai);
    f.showModal();
}
} // namespace documentos
