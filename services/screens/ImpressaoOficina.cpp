/*
 * Prints a quotation or a service order as text pages and provides the panel where the user picks
 * the optional columns and totals. relatorioOficina registers cabecalho as the page heading, then
 * prints items, totals, payments and warranty text in that order. Body lines go through
 * linhaLivre, which starts a new page when the current one is full, and the heading then places
 * the line at the start of the body again. The panel only collects choices: opcoes turns its boxes
 * into the options that the report reads.
 */
#include "services/screens/ImpressaoOficina.h"


#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <tuple>

namespace {

using report::TextReport;

const QString Tracos = QString(87, u'-');
const QString BannerPecas =
    QStringLiteral("----------------------------------     *** PECAS  ***   -------------------------------");
const QString BannerServicos =
    QStringLiteral("----------------------------------   *** SERVICOS  ***  -------------------------------");
const QString MascaraValor = QStringLiteral("###,##0.00");

void cabecalho(TextReport& r, const DocumentoOficina& d, const OpcoesImpressaoOficina& o)
{
    using namespace report;
    const bool orc = d.tipo == oficina::Tipo::Orcamento;
    const oficina::ClienteImpressao& c = d.cliente;
    r.print(1, 1, d.empresa.fantasia, Expanded);
    r.print(2, 1, d.empresa.endereco + QStringLiteral(" - Fone: ") + d.empresa.telefone1);
    if (orc)
        r.print(3, 1, QStringLiteral("Orçamento: ") + d.numero, Bold);
    else
        r.print(3, 1,
                QStringLiteral("ORDEM DE SERVIÇO: ") + d.numero + QStringLiteral("                 DOC: ") +
                    QString::number(d.fechamento.documento),
                Bold);
    r.print(4, 1, Tracos);
    if (orc)
        r.print(5, 1, QStringLiteral("Cliente : ") + c.codigo + QStringLiteral("-") + c.nome);
    else
        r.print(5, 1, QStringLiteral("Cliente : ") + d.codCliente + QStringLiteral(" - ") + d.nomeCliente);
    r.print(6, 1,
            QStringLiteral("Endereço: ") + c.endereco + QStringLiteral(",") + c.numero + QStringLiteral("  ") + c.cidade +
                QStringLiteral("-") + c.estado);
    QString bairro = QStringLiteral("Bairro  : ") + c.bairro + QStringLiteral(" CEP: ") + c.cep +
                     QStringLiteral("  Telefone:") + c.telefone;
    if (!orc)
        bairro += QStringLiteral("       CIDADE: ") + c.cidade;
    r.print(7, 1, bairro);
    r.print(8, 1,
            orc ? QStringLiteral("CPF.....: ") + c.cpf + QStringLiteral("  CNPJ: ") + c.cnpj
                : QStringLiteral("CPF.....: ") + c.cpf + QStringLiteral("    / CNPJ: ") + c.cnpj);
    r.print(9, 1,
            QStringLiteral("--------------------------- CAMPO DE OBSERVACAO ---------------------------------------"));
    r.print(10, 1, d.item1);
    r.print(11, 1, d.item2);
    r.print(12, 1, d.item3);
    r.print(13, 1, Tracos);
    r.print(14, 10, QStringLiteral("Abertura: "));
    r.print(14, 21, d.abertura);
    r.print(14, 50, orc ? QStringLiteral("Responsavel: ") + d.usuario : d.usuario);
    if (orc) {
        r.print(15, 9, QStringLiteral("Prev.Entr.:"));
        r.print(15, 21, d.data2);
    } else {
        r.print(15, 9, QStringLiteral("Finalizacao:"));
        // An empty date or 30/12/1899 counts as not finished: the caption stays, but neither the
        // date nor the name of who closed the order is printed.
        if (!d.data2.trimmed().isEmpty() && d.data2 != QLatin1String("30/12/1899"))
            r.print(15, 22, d.data2 + QStringLiteral(" Por: ") + d.fechamento.fechadopor);
    }
    r.print(15, 50, QStringLiteral("Vendedor...: ") + d.vendedor);
    r.print(16, 1, Tracos);
    // Each optional caption is tested with the same option as its column in the item loop, so a
    // caption and its values appear or vanish together. The other columns do not move to fill the
    // gap.
    if (o.codigo)
        r.print(17, 1, QStringLiteral("Codigo"));
    r.print(17, 15, orc ? QStringLiteral("Descrição") : QStringLiteral("Descricao"));
    r.print(17, 58, QStringLiteral("Quant."));
    if (o.unitario)
        r.print(17, 68, QStringLiteral("Vlr.Unit"));
    if (o.subtotal)
        r.print(17, 78, QStringLiteral("Subtotal"));
    // The body depends on this: whatever was printed above, the next line is the first one below
    // the heading.
    r.setLine(PrimeiraLinhaCorpoOficina);
}

// The line to print on: past the last body line a new page starts (its heading sets the line to 18).
int linhaLivre(TextReport& r)
{
    if (r.line() > UltimaLinhaOficina)
        r.newPage();
    return r.line();
}

} // namespace

report::TextReport relatorioOficina(const DocumentoOficina& d, const OpcoesImpressaoOficina& o, const report::Moldura& m)
{
    using namespace report;
    const bool orc = d.tipo == oficina::Tipo::Orcamento;
    // The heading runs again at page breaks, so it captures copies of the document and the options
    // and does not depend on the caller's objects.
    TextReport r = novoRelatorioOficina(m, 96, 66, 12, [d, o](TextReport& t) { cabecalho(t, d, o); });
    r.open();

    // Items.
    const DataSet& it = d.itens;
    const int n = it.recordCount();
    // The count is tested first so that row 0 is not read from an empty set; a document without
    // items gets the services banner.
    const bool comecaPorPecas = n > 0 && it.field(0, QStringLiteral("tipo")).asString() == QLatin1String("P");
    r.print(r.line(), 1, comecaPorPecas ? BannerPecas : BannerServicos);
    r.nextLine();
    for (int i = 0; i < n; ++i) {
        const int l = linhaLivre(r);
        if (o.codigo)
            r.print(l, 1, it.field(i, QStringLiteral("codigo")).asString());
        // Forty characters from column 15 end at column 54, just before the quantity at 56.
        r.print(l, 15, it.field(i, QStringLiteral("servico")).asString().left(40));
        r.printValue(l, 56, QStringLiteral("#,##0.00"), it.field(i, QStringLiteral("quantidade")).asCurrency());
        if (o.unitario)
            r.printValue(l, 66, MascaraValor, it.field(i, QStringLiteral("valorunitario")).asCurrency());
        if (o.subtotal)
            r.printValue(l, 76, MascaraValor, it.field(i, QStringLiteral("subtotal")).asCurrency());
        r.nextLine();
        // A change of type between neighbouring rows prints the services banner, whatever the new
        // type is. The items must therefore arrive grouped, with the parts ("P") before the
        // services. The test on i + 1 keeps the last row from looking past the end.
        if (i + 1 < n && it.field(i + 1, QStringLiteral("tipo")).asString() != it.field(i, QStringLiteral("tipo")).asString()) {
            // The banner asks for its own free line, because the item just printed may have taken
            // the last one of the page.
            r.print(linhaLivre(r), 1, BannerServicos);
            r.nextLine();
        }
    }

    // Closing block.
    if (r.line() + 2 > UltimaLinhaOficina)
        r.newPage();
    // The check above leaves room for three lines, so this rule, the parts total and the services
    // total stay on one page. The lines after them may break one by one.
    r.print(linhaLivre(r), 1, Tracos);
    r.nextLine();
    {
        const int l = linhaLivre(r);
        // This line is used even when the parts total is switched off, because the validity text
        // shares it. An order prints a blank in its place.
        r.print(l, 1, orc ? QStringLiteral("Orcamento valido ate:   /   /     ") : QStringLiteral(" "));
        if (o.totalPecas) {
            r.print(l, 60, QStringLiteral("Total Pecas...:"));
            r.printValue(l, 76, MascaraValor, d.totPecas);
        }
        r.nextLine();
    }
    // Unlike the parts total, this one takes no line at all when it is switched off.
    if (o.totalServicos) {
        const int l = linhaLivre(r);
        r.print(l, 60, QStringLiteral("Total Serviços:"));
        r.printValue(l, 76, MascaraValor, d.totServicos);
        r.nextLine();
    }
    // The longer caption starts three columns earlier so that the colons line up: 18 characters
    // from 57 and 15 characters from 60 both end at column 74. The amounts are printed as the
    // document holds them; nothing is recalculated here.
    const std::array<std::tuple<int, QString, Currency>, 4> bloco = {{
        {60, QStringLiteral("Subtotal......:"), d.subtotal},
        {60, QStringLiteral("Desconto Pecas:"), d.descPecas},
        {57, QStringLiteral("Desconto Servicos:"), d.descServicos},
        {60, QStringLiteral("Total.........:"), d.total},
    }};
    for (const auto& [coluna, texto, valor] : bloco) {
        const int l = linhaLivre(r);
        r.print(l, coluna, texto);
        r.printValue(l, 76, MascaraValor, valor);
        r.nextLine();
    }

    // Payments of the order's sale.
    if (!orc && !d.pagamentos.empty()) {
        // Printed once, before the first payment; a page break among the payments does not repeat
        // it.
        r.print(linhaLivre(r), 1, QStringLiteral("Documento  Tipo          Valor           Vencimento"));
        r.nextLine();
        for (const oficina::PagamentoImpressao& p : d.pagamentos) {
            const int l = linhaLivre(r);
            r.print(l, 1, QString::number(p.documento));
            r.print(l, 12, p.tipo);
            r.printValue(l, 19, QStringLiteral("#,###,##0.00"), p.valor);
            // A payment without a valid due date leaves the column empty.
            r.print(l, 42, p.vencimento.isValid() ? p.vencimento.toString(QStringLiteral("dd/MM/yyyy")) : QString());
            r.nextLine();
        }
    }

    // The warranty text, one print line per line of the text.
    if (!orc)
        r.nextLine();
    for (const QString& linha : d.garantia) {
        // Each line checks for room, so a long warranty text can run over several pages. The type
        // of document selects the print size.
        r.print(linhaLivre(r), 2, linha, orc ? report::Pitch20 : report::Condensed);
        r.nextLine();
    }
    r.close();
    return r;
}

// Builds the panel for one document type. The title and the names of the panel and its buttons
// depend on the type, while the check boxes have the same names in both. Printing is not connected
// here: the owner of the panel must connect btnImprimir and read opcoes.
PainelImpressaoOficina::PainelImpressaoOficina(oficina::Tipo tipo, QWidget* parent)
    : QGroupBox(tipo == oficina::Tipo::Orcamento ? QStringLiteral("Opções de impressão - Orçamento")
                                                 : QStringLiteral("Opções de impressão - OS"),
                parent)
{
    const bool orc = tipo == oficina::Tipo::Orcamento;
    setObjectName(orc ? QStringLiteral("pnlImprimirOrc") : QStringLiteral("pnlImprimirServ"));
    auto* v = new QVBoxLayout(this);
    // Creates a box and adds it to the layout at once, so the order of the calls below is the
    // order on screen.
    auto caixa = [this, v](const char* nome, const QString& texto) {
        auto* c = new QCheckBox(texto, this);
        c->setObjectName(QLatin1String(nome));
        v->addWidget(c);
        return c;
    };
    chkCodigo = caixa("chkCodigo", QStringLiteral("Imprimir Código"));
    chkUnitario = caixa("chkUnitario", QStringLiteral("Imprimir Valor Unitário"));
    chkSubtotal = caixa("chkSubtotal", QStringLiteral("Imprimir Subtotal (Unitário x Quantidade)"));
    chkTotalPecas = caixa("chkTotalPecas", QStringLiteral("Imprimir Total de peças"));
    chkTotalServicos = caixa("chkTotalServicos", QStringLiteral("Imprimir Total de Serviços"));
    chkMarcarTodas = caixa("chkMarcarTodas", QStringLiteral("Marcar Todas"));
    auto* h = new QHBoxLayout;
    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btnImprimir->setObjectName(orc ? QStringLiteral("btnImprimirPainelOrc") : QStringLiteral("btnImprimirPainelServ"));
    btnSair = new QPushButton(QStringLiteral("Sai&r"), this);
    btnSair->setObjectName(orc ? QStringLiteral("btnSairPainelOrc") : QStringLiteral("btnSairPainelServ"));
    h->addWidget(btnImprimir);
    h->addWidget(btnSair);
    h->addStretch();
    v->addLayout(h);
    // Copies its state to the five boxes in both directions, ticked and unticked. The signal also
    // fires when code changes the box, which is how desmarcarTodas reaches the others.
    connect(chkMarcarTodas, &QCheckBox::toggled, this, [this](bool marcado) {
        for (QCheckBox* c : {chkCodigo, chkUnitario, chkSubtotal, chkTotalPecas, chkTotalServicos})
            c->setChecked(marcado);
    });
    connect(btnSair, &QPushButton::clicked, this, &PainelImpressaoOficina::btnSairClick);
}

OpcoesImpressaoOficina PainelImpressaoOficina::opcoes() const
{
    // The values are matched by position and are all booleans, so a swapped pair would still
    // compile and print the wrong columns. Keep code, unit price, subtotal, parts total, services
    // total.
    return {chkCodigo->isChecked(), chkUnitario->isChecked(), chkSubtotal->isChecked(), chkTotalPecas->isChecked(),
            chkTotalServicos->isChecked()};
}

void PainelImpressaoOficina::desmarcarTodas()
{
    chkMarcarTodas->setChecked(false);
}

void PainelImpressaoOficina::btnSairClick()
{
    desmarcarTodas();
    // The panel is hidden, not destroyed, so the same object can be shown again.
    hide();
}
