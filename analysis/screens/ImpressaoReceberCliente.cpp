#include "analysis/screens/ImpressaoReceberCliente.h"

namespace gerencial {

using namespace report;

namespace {

QString campoRc(const DataSet& d, int i, const char* nome)
{
    return d.field(i, QLatin1String(nome)).asString();
}

Currency valorRc(const DataSet& d, int i, const char* nome)
{
    return d.field(i, QLatin1String(nome)).asCurrency();
}

QString tituloReceber(const OpcoesReceberCliente& o, const char* modelo)
{
    // For example, "Periodo" with the simple layout ends in "Periodo - Simples".
    return QStringLiteral("RELATÓRIO DE CONTAS Á RECEBER : ") + o.tiporel + QStringLiteral(" - ") +
           QLatin1String(modelo);
}

// The header below line 3 that both layouts share: the city at the right of line 3; the kind's filter
// and, from column 36, seller and operator on line 4; the sector on line 5; a rule on 6; the column
// headings on 7 and a rule on 8. The body starts on line 9.
void cabecalhoReceber(TextReport& r, const Moldura& m, const OpcoesReceberCliente& o, const QString& colunas,
               unsigned estiloColunas, QChar regra)
{
    imprimirCabecalho(r, m, Variante::Padrao);
    r.print(3, 36, o.cidade.isEmpty() ? QStringLiteral("Cidade: Todas ") : QStringLiteral("Cidade: ") + o.cidade);
    r.print(4, 36,
            (o.vendedor.isEmpty() ? QStringLiteral("Vendedor: Todos  Op. venda:")
                                  : QStringLiteral("Vendedor: ") + o.vendedor + QStringLiteral(" Op. venda:")) +
                o.operador);
    r.print(7, 1, colunas, estiloColunas);
    r.print(8, 1, QString(80, regra));
    r.setLine(9);
}

// Takes the frame by value because it rewrites title, filters, columns and accents for this
// report. These must be set before novoRelatorio, which reads the title and the accent mode when
// it builds the report.
TextReport novoReceber(Moldura m, const OpcoesReceberCliente& o, const char* modelo, const QString& colunas,
                unsigned estiloColunas, QChar regra)
{
    m.titulo = tituloReceber(o, modelo);
    QString filtro;
    if (o.tiporel == QLatin1String("Periodo"))
        filtro = QStringLiteral("Período: ") + o.inicio.toString(QStringLiteral("dd/MM/yyyy")) +
                 QStringLiteral(" até ") + o.fim.toString(QStringLiteral("dd/MM/yyyy"));
    else if (o.tiporel == QLatin1String("Atrasado"))
        filtro = QStringLiteral("Qtd. dias inadimplência: ") + QString::number(o.diasAtraso);
    m.filtros = {filtro, QStringLiteral("Setor: ") + o.setor};
    // The titles are printed by cabecalhoReceber in the layout's own style and rule; left here,
    // the frame would print them as well and push its lines down.
    m.colunas.clear();
    m.acentos = TextReport::Accents::Strip;
    TextReport r = novoRelatorio(m, Variante::Padrao);
    // Replaces the header set by novoRelatorio while the frame's footer stays. Everything is
    // captured by copy because the header lives on in the returned report.
    r.setHeader([m, o, colunas, estiloColunas, regra](TextReport& t) {
        cabecalhoReceber(t, m, o, colunas, estiloColunas, regra);
    });
    return r;
}

// The detailed list's customer blocks and subtotals. The break compares customer codes, so two
// customers of one name keep a block and a subtotal each.
struct BlocosReceber {
    // Report and rows are only referenced, so both must outlive this object.
    TextReport& r;
    const DataSet& d;
    bool dadosCliente;
    int clienteX = -1; // the row of the customer being printed; -1 before the first
    // Added to by the row loop after each instalment; subtotal() prints them and sets them back to
    // zero.
    Currency subTotalCapital, subTotalJuros;

    bool outroCliente(int i) const
    {
        // Only the current customer's first row is compared, so the rows must come grouped by
        // code: a code that returns later would open a second block with its own subtotal.
        return clienteX < 0 ||
               d.field(i, QStringLiteral("codigo")).asInteger() != d.field(clienteX, QStringLiteral("codigo")).asInteger();
    }
    // Lines the block takes with its first instalment's line.
    int altura(int i) const
    {
        // Without register data it is the rule and the name's line, which the first instalment
        // shares. With it: rule, name, address, city, contact line, rule and instalment make 7,
        // and a nickname adds one. A 7-line block starting on 54 ends on 60 and fits; from 55 it
        // would reach 61 and goes to a new page.
        if (!dadosCliente)
            return 2;
        return campoRc(d, i, "apelido").trimmed().isEmpty() ? 7 : 8;
    }
    // Leaves the report on the line where the next instalment is to be printed. It is used both
    // for a new customer and to repeat the heading when a customer's instalments run on to another
    // page.
    void bloco(int i)
    {
        // A block that would pass line 60 starts on a new page, so it never reaches the footer.
        if (r.line() + altura(i) - 1 > 60)
            r.newPage();
        r.print(r.line(), 1, QString(80, u'-'));
        r.nextLine();
        // On the short form the instalment's columns follow on this same line, so the name is cut
        // to 35 characters.
        const QString nome = dadosCliente ? campoRc(d, i, "nome") : campoRc(d, i, "nome").left(35);
        r.print(r.line(), 1, campoRc(d, i, "codigo") + QStringLiteral("- ") + nome, Condensed);
        if (!dadosCliente)
            return; // the first instalment goes on the name's line
        r.nextLine();
        const QString apelido = campoRc(d, i, "apelido").trimmed();
        if (!apelido.isEmpty()) {
            r.print(r.line(), 2, QStringLiteral("Apelido: ") + apelido, Condensed);
            r.nextLine();
        }
        r.print(r.line(), 2,
                QStringLiteral("Endereço: ") + campoRc(d, i, "endereco") + QStringLiteral(" N.º ") +
                    campoRc(d, i, "numero"),
                Condensed);
        // This line and the next two are placed relative to the address line without moving on;
        // nextLine(4) then skips all four at once.
        r.print(r.line() + 1, 2,
                QStringLiteral("Cidade: ") + campoRc(d, i, "cidade") + QStringLiteral(" Bairro: ") +
                    campoRc(d, i, "bairro") + QStringLiteral(" CEP: ") + campoRc(d, i, "cep"),
                Condensed);
        r.print(r.line() + 2, 2,
                QStringLiteral("Sit: ") + campoRc(d, i, "situacao") + QStringLiteral(" CPF: ") + campoRc(d, i, "cpf") +
                    QStringLiteral(" Tel: ") + campoRc(d, i, "telefone") + QStringLiteral(" - ") +
                    campoRc(d, i, "telefone2") + QStringLiteral(" - ") + campoRc(d, i, "celular"),
                Condensed);
        r.print(r.line() + 3, 1, QString(80, u'-'));
        r.nextLine(4);
    }
    // Prints and clears the sums gathered since the last call, so it has to run before the next
    // customer's first instalment is added.
    void subtotal()
    {
        const int l = r.line();
        r.printRight(l, 50, QStringLiteral("Total do Cliente ==> "), Pitch12);
        r.printValue(l, 59, QStringLiteral("###,##0.00"), subTotalCapital, Bold | Condensed);
        r.printValue(l, 66, QStringLiteral("#,##0.00"), subTotalJuros, Condensed);
        r.printValue(l, 74, QStringLiteral("###,##0.00"), subTotalCapital + subTotalJuros, Bold | Condensed);
        r.nextLine();
        subTotalCapital = Currency();
        subTotalJuros = Currency();
    }
};

} // namespace

TextReport relatorioReceberSimples(Moldura m, const DataSet& d, const TotaisReceber& t, const OpcoesReceberCliente& o)
{
    TextReport r = novoReceber(std::move(m), o, "Simples",
                        QStringLiteral("[COD-NOME                                                 ][ CAPITAL  ][  JUROS   ]"
                                       "[  TOTAL   ]"),
                        Bold | Pitch12, u'=');
    r.open();
    // These follow the printed rows and are used only for the list of largest debtors.
    Currency capital, juros, total;
    for (int i = 0; i < d.recordCount(); ++i) {
        const int l = r.line();
        // Code and name end before the capital column.
        r.print(l, 1, (campoRc(d, i, "codigo") + QLatin1Char('-') + campoRc(d, i, "nome")).left(49));
        r.printValue(l, 50, QStringLiteral("###,##0.00"), valorRc(d, i, "capital"), Condensed);
        r.printValue(l, 60, QStringLiteral("###,##0.00"), valorRc(d, i, "juros"), Condensed);
        r.printValue(l, 70, QStringLiteral("###,##0.00"), valorRc(d, i, "total"), Condensed);
        capital += valorRc(d, i, "capital");
        juros += valorRc(d, i, "juros");
        total += valorRc(d, i, "total");
        r.nextLine();
        quebrarPagina(r, 60);
    }
    // The longer closing form takes four lines, the rule and three totals; started on 59 at the
    // latest, it ends on 62.
    if (r.line() > 59)
        r.newPage();
    const int l = r.line();
    r.print(l, 1, QString(80, u'-'));
    if (o.maioresDevedores > 0) {
        // Only the debtors listed: the sums of the lines printed.
        r.printValue(l + 1, 50, QStringLiteral("###,##0.00"), capital, Bold | Condensed);
        r.printValue(l + 1, 60, QStringLiteral("###,##0.00"), juros, Bold | Condensed);
        r.printValue(l + 1, 70, QStringLiteral("###,##0.00"), total, Bold | Condensed);
        r.setLine(l + 2);
    } else {
        const QString mascara = QStringLiteral("###,###,##0.00");
        // The full list takes its totals from t, not from the sums gathered above, and the grand
        // total is capital plus interest.
        r.print(l + 1, 2, QStringLiteral("Total do Capital ==> "), Bold);
        r.printValue(l + 1, 30, mascara, t.capital, Bold);
        r.print(l + 2, 2, QStringLiteral("Total de Juros  ==> "), Bold);
        r.printValue(l + 2, 30, mascara, t.juros, Bold);
        r.print(l + 3, 2, QStringLiteral("Total Geral à Receber ==> "), Bold);
        r.printValue(l + 3, 30, mascara, t.capital + t.juros, Bold);
        r.setLine(l + 4);
    }
    r.close();
    return r;
}

TextReport relatorioReceberDetalhado(Moldura m, const DataSet& d, const TotaisReceber& t,
                                     const OpcoesReceberCliente& o)
{
    TextReport r = novoReceber(std::move(m), o, "Detalhado",
                        QStringLiteral("[COD-NOME                  ][DOC.][  DATA ][ VENC. ][DIAS][VEND.]  [CAPITAL][ JUROS]"
                                       "[VR ATUAL] "),
                        Pitch12, u'-');
    r.open();
    const int n = d.recordCount();
    // No rows leave just the header and footer; going on would print a subtotal for a customer
    // that does not exist.
    if (n == 0) {
        r.close();
        return r;
    }
    BlocosReceber b{r, d, o.dadosCliente};
    const auto data = [&](int i, const char* nome) {
        return d.field(i, QLatin1String(nome)).asDate().toString(QStringLiteral("dd/MM/yyyy"));
    };
    for (int i = 0; i < n; ++i) {
        // The previous customer's subtotal must come out before clienteX moves on and the new
        // block is printed; the first row has none to close.
        if (b.outroCliente(i)) {
            if (b.clienteX >= 0)
                b.subtotal();
            b.clienteX = i;
            b.bloco(i);
        }
        if (r.line() > 60) {
            r.newPage();
            b.bloco(i);
        }
        const int l = r.line();
        r.printRight(l, 29, campoRc(d, i, "documento"), Condensed);
        r.print(l, 31, data(i, "datacompra"), Condensed);
        r.print(l, 38, data(i, "vencimento"), Condensed);
        r.print(l, 46, campoRc(d, i, "diasdecorrido"), Condensed);
        r.printRight(l, 52, campoRc(d, i, "vendedor"), Condensed);
        r.printValue(l, 59, QStringLiteral("###,##0.00"), valorRc(d, i, "valor"), Condensed);
        r.printValue(l, 66, QStringLiteral("#,##0.00"), valorRc(d, i, "juros"), Condensed);
        r.printValue(l, 74, QStringLiteral("###,##0.00"), valorRc(d, i, "valorcorrigido"), Condensed);
        r.nextLine();
        // The subtotal adds the balance; the line shows the instalment's face value.
        b.subTotalCapital += valorRc(d, i, "valoratual");
        b.subTotalJuros += valorRc(d, i, "juros");
    }
    // The loop closes a customer only when the next one begins, so the last is closed here.
    b.subtotal();
    if (r.line() > 59)
        r.newPage();
    const int l = r.line();
    r.print(l, 1, QString(80, u'-'));
    const QString digitos = QStringLiteral("###,###,##0.00");
    r.print(l + 1, 2, QStringLiteral("Média das parcelas sem juros ==> "));
    r.print(l + 2, 2, QStringLiteral("Média das parcelas + juros ==> "));
    // Averages over no instalment are not printed.
    if (t.parcelas > 0) {
        // With capital 900, interest 30 and 3 instalments the averages are 300.00 without interest
        // and 310.00 with it.
        r.printValue(l + 1, 35, QStringLiteral("#,##0.00"), t.capital / t.parcelas);
        r.printValue(l + 2, 35, QStringLiteral("#,##0.00"), (t.capital + t.juros) / t.parcelas);
    }
    r.printValue(l + 1, 50, QStringLiteral("Capital :") + o.simbolo + digitos, t.capital);
    r.printValue(l + 2, 50, QStringLiteral("Juros :") + o.simbolo + digitos, t.juros);
    r.printValue(l + 3, 50, QStringLiteral("Total :") + o.simbolo + digitos, t.capital + t.juros);
    r.setLine(l + 4);
    r.close();
    return r;
}

} // namespace gerencial
