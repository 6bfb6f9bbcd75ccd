// The instalment booklet's text layouts on the character printer and the user layout '99'.
#include "core/ValorPorExtenso.h"
#include "printing/Gerador.h"
#include "printing/screens/ImpressoraTexto.h"
#include "printing/screens/PapeisVenda.h"

#include "platform/report/PreviewWindow.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <functional>

namespace printing {

namespace {

using namespace fonte;

const QString mascaraValor = QStringLiteral("###,##0.00");

// An invalid date gives empty text, so a stub without a date keeps its place blank.
QString data(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The shortest decimal text of a rate ("0.33", "2", "9.9").
QString taxa(Currency v)
{
    // The 'g' format drops trailing zeros, and 15 significant digits hide the tail of the binary
    // fraction, so 0.3300 reads "0.33".
    return QString::number(v.toDouble(), 'g', 15);
}

// One booklet being drawn: the rows, the company, the customer, the parameters and the line counter the
// new-page event resets.
struct Carne {
    // Both references are kept, not copied, so the connection and the context must outlive the
    // booklet.
    Connection& c;
    const ContextoPapel& ctx;
    DadosPapeis d;
    ImpressoraTexto rd{QStringLiteral("Carnê")};
    // Last line printed or next line to print, depending on the layout: '01' draws from it, while
    // the p and v helpers add their offset to it first.
    int linha = 1;
    // The row getters below read this index, so they are valid only inside a loop that keeps it
    // under the row count.
    int i = 0; // the row being printed

    // Loads the data and hooks the page event. The hook captures this, so the object must stay
    // where it was built: a copy's printer would reset the line counter of the original.
    Carne(Connection& conexao, const ContextoPapel& contexto) : c(conexao), ctx(contexto)
    {
        d = carregarCarne(c, ctx);
        rd.OnNewPage = [this] { linha = 1; };
    }

    const LinhaParametros& ecf() const { return ctx.parametros.ecf; }
    const LinhaParametros& cf() const { return ctx.parametros.cf; }
    bool direto() const { return ecf().sim(QStringLiteral("impdiretolpt1")); }
    bool usaGerenciador() const { return report::usaGerenciador(ecf().texto(QStringLiteral("usargerenciador"))); }

    QString cx(const char* coluna) const { return d.parcelas.field(i, QString::fromLatin1(coluna)).asString(); }
    Currency valor() const { return d.parcelas.field(i, QStringLiteral("valor")).asCurrency(); }
    // A "DH" row is the down payment. The layouts that tell it apart print "ENTRADA" or "ENT." in
    // place of the instalment number.
    bool entrada() const { return cx("tipopagamento") == QLatin1String("DH"); }
    QDate vencimento() const { return d.parcelas.field(i, QStringLiteral("vencimento")).asDate(); }
    QDate dataVenda() const { return d.parcelas.field(i, QStringLiteral("data")).asDate(); }
    // The down payment shows the day of the sale in place of a due date.
    QString vencimentoStub() const { return data(entrada() ? dataVenda() : vencimento()); }
    // Gives empty text when the customer was not found or the column does not exist, so a layout
    // need not check before it prints.
    QString cli(const char* coluna) const
    {
        const QString n = QString::fromLatin1(coluna);
        return d.cliente.isEmpty() || !d.cliente.hasField(n) ? QString() : d.cliente.field(0, n).asString();
    }
    QString emp(const char* coluna) const
    {
        const QString n = QString::fromLatin1(coluna);
        return d.filial.isEmpty() || !d.filial.hasField(n) ? QString() : d.filial.field(0, n).asString();
    }
    // Keeps the text up to the first line break, since the layouts have one line for it:
    // "Obrigado\r\nVolte sempre" prints "Obrigado".
    QString mensagem() const { return ecf().texto(QStringLiteral("mensagem")).section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0); }
    QString fatnrdias() const { return QString::number(cf().inteiro(QStringLiteral("fatnrdias"))); }
    QString fatjurdia() const { return taxa(cf().valor(QStringLiteral("fatjurdia"))); }

    // Prints at the line after moving it by the offset, at each column.
    void p(int offset, std::initializer_list<int> colunas, const QString& texto, unsigned fonte = 0)
    {
        linha += offset;
        for (int col : colunas)
            rd.ImpF(linha, col, texto, fonte);
    }
    // Same movement as p, for an amount. Both share the counter, so the two kinds of call can be
    // mixed but not reordered.
    void v(int offset, std::initializer_list<int> colunas, Currency valor, unsigned fonte,
           const QString& mascara = mascaraValor)
    {
        linha += offset;
        for (int col : colunas)
            rd.ImpVal(linha, col, mascara, valor, fonte);
    }

    // The printer of layouts '01' and '08'.
    void prepararImpressora()
    {
        rd.grafico = ecf().texto(QStringLiteral("modeloimpressora")).trimmed() == QLatin1String("4");
        // Direct printing bypasses the print manager and uses a page length of one line. A layout
        // that sets its own page length must do so before this call, as modelo08 does, or the
        // direct setting would be lost.
        rd.UsaGerenciadorImpr = !direto();
        if (direto())
            rd.TamanhoQteLinhas = 1;
    }

    void modelo01();
    void preImpresso(const QString& modelo);
    void modelo08();
    void modelo12();
    void modelo99();
};

// Draws framed stubs, two copies side by side, from one start line per instalment. A stub takes 12
// lines and up to five fit on a page.
void Carne::modelo01()
{
    prepararImpressora();
    rd.Abrir();
    linha = 1;
    // The frame is 79 characters wide (1 + 39 + 1 + 37 + 1) and is drawn from column 2, so it ends
    // at column 80.
    const QString moldura = QLatin1Char('a') + QString(39, QLatin1Char('-')) + QLatin1Char('t') +
                            QString(37, QLatin1Char('-')) + QLatin1Char('b');
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (i = 0; i < d.parcelas.recordCount(); ++i) {
        // The start line is fixed here, and the fields use L plus an offset; linha itself moves
        // once, at the end of the stub.
        const int L = linha;
        rd.impBox(L, 2, moldura);
        const QDate venc = entrada() ? dataVenda() : vencimento();
        const QString vencExtenso = venc.isValid() ? dataPorExtenso(venc) : QString();
        // The second copy is the same stub shifted 40 columns, so a change to a field reaches both
        // halves.
        for (int base : {0, 40}) {
            rd.ImpF(L + 1, 3 + base, emp("fantasia"), Negrito);
            rd.ImpF(L + 2, 3 + base,
                    QStringLiteral("Parcela N.º....:") + (entrada() ? QStringLiteral("ENTRADA") : cx("nrparcela")),
                    Negrito);
            rd.ImpF(L + 3, 3 + base, QStringLiteral("Cliente:"), 0);
            rd.ImpF(L + 3, 11 + base, cli("codigo") + QLatin1Char(' ') + cli("nome"), Comp17);
            rd.ImpF(L + 4, 3 + base, QStringLiteral("Vencimento :"), 0);
            rd.ImpF(L + 4, 15 + base, vencExtenso, Negrito | Comp12);
            rd.ImpF(L + 5, 3 + base, QStringLiteral("Valor parcela R$:"), 0);
            rd.ImpVal(L + 5, 21 + base, mascaraValor, valor(), Negrito);
            rd.ImpF(L + 6, 3 + base, QStringLiteral("Juros.........R$:                "), 0);
            rd.ImpF(L + 8, 3 + base, QStringLiteral("Valor Pago....R$:                "), 0);
            rd.ImpF(L + 9, 3 + base, QStringLiteral("Documento :") + cx("documento"), 0);
            rd.ImpF(L + 10, 3 + base,
                    QStringLiteral("Após ") + fatnrdias() + QStringLiteral(" dias do vencimento serão cobrados ") +
                        fatjurdia() + QStringLiteral("% de juros ao dia."),
                    Comp17);
        }
        // Starts run 1, 13, 25, 37, 49. After the fourth stub the counter is 49, still within 52,
        // so a fifth is drawn; that leaves 61, and a new page follows. The loop has no reset of
        // its own and relies on the page event to set the counter back to 1.
        linha = L + 12;
        // A full page goes on a new one; after the last stub no empty page follows.
        if (linha > 52 && i + 1 < d.parcelas.recordCount())
            rd.Novapagina();
    }
    // This can switch the manager off but not on, so the choice made for direct printing stands.
    if (!usaGerenciador())
        rd.UsaGerenciadorImpr = false;
    if (direto()) {
        rd.Preview = false;
        // In direct mode a blank is printed below the last stub to move the paper there, and again
        // further down when avancolinhas gives extra lines. Non-numeric text there counts as 0.
        rd.Imp(linha, 1, QStringLiteral(" "));
        const QString avanco = ecf().texto(QStringLiteral("avancolinhas")).trimmed();
        if (!avanco.isEmpty()) {
            linha += avanco.toInt();
            rd.Imp(linha, 1, QStringLiteral(" "));
        }
    }
    // Has to be set before Fechar, which ends the job.
    rd.setupAntes = ecf().sim(QStringLiteral("setupimpressora"));
    rd.Fechar();
}

// Fills pre-printed stock, one instalment per form, straight to the printer without preview or
// manager. A branch per layout moves the counter with relative offsets, so changing one offset
// shifts what comes after it in that stub; make up for it elsewhere or the following forms drift.
void Carne::preImpresso(const QString& m)
{
    rd.TamanhoQteLinhas = 1;
    rd.Preview = false;
    rd.UsaGerenciadorImpr = false;
    rd.Abrir();
    linha = 0;
    int fechamento = 3;
    if (m == QLatin1String("10"))
        fechamento = 4;
    else if (m == QLatin1String("11"))
        fechamento = 7;
    for (i = 0; i < d.parcelas.recordCount(); ++i) {
        const bool ent = entrada();
        const QString cliente = cli("codigo") + QLatin1Char(' ') + cli("nome");
        const QString endereco = cli("endereco") + QStringLiteral(", ") + cli("numero");
        if (m == QLatin1String("02")) {
            // The lines used are 5, 7, 9, 11, 14 and 15. Columns 2 and 41 begin the two halves of
            // the form.
            p(5, {2, 41}, cliente, Comp12);
            p(2, {2, 41}, data(dataVenda()), Comp12);
            p(0, {12, 52}, cx("documento"));
            v(0, {22, 62}, valor(), Negrito);
            p(2, {2, 41}, vencimentoStub(), Comp12);
            if (ent)
                p(0, {12, 52}, QStringLiteral("ENTRADA"), Negrito);
            else
                p(0, {12, 52}, cx("nrparcela"));
            p(2, {2, 41}, cx("codigocliente"), Comp12);
            p(3, {2, 41}, endereco, Comp17);
            p(1, {2, 41}, cli("cidade"), Comp17);
        } else if (m == QLatin1String("03")) {
            linha += 2;
            if (ent)
                p(0, {65}, QStringLiteral("ENTRADA"), Negrito);
            else
                p(0, {67}, cx("nrparcela"));
            p(0, {75}, cx("documento"));
            p(3, {2, 38}, cliente, Comp12);
            v(0, {65}, valor(), Negrito);
            p(3, {2}, cx("documento"));
            if (ent)
                p(3, {2}, QStringLiteral("ENT."), Negrito);
            else
                p(3, {2}, cx("nrparcela"));
            if (ent)
                p(0, {10, 55}, data(dataVenda()), Comp12);
            else
                p(0, {12, 55}, data(vencimento()), Comp12);
            v(0, {22}, valor(), Negrito);
            p(2, {2}, QStringLiteral("Após ") + fatnrdias() + QStringLiteral(" dias de atraso "));
            p(0, {38}, QStringLiteral("Após ") + fatnrdias() + QStringLiteral(" dias de atraso"));
            p(1, {2}, QStringLiteral("será cobrado ") + fatjurdia() + QStringLiteral("% de juros "));
            p(0, {38}, fatjurdia() + QStringLiteral("% de juros por dia de atraso."));
            p(1, {2, 38}, QStringLiteral("por dia de atraso "));
        } else if (m == QLatin1String("06")) {
            p(5, {5, 47}, cli("nome"), Comp12);
            p(2, {5, 47}, cli("codigo"), Comp12);
            p(0, {17, 59}, vencimentoStub(), Comp12);
            v(0, {22, 63}, valor(), Negrito);
            p(2, {5, 47}, cx("documento"));
            if (ent)
                p(0, {19, 61}, QStringLiteral("ENTRADA"), Negrito);
            else
                p(0, {19, 61}, cx("nrparcela"));
            p(5, {6, 47}, endereco, Comp17);
            p(1, {6, 47}, cli("cidade"), Comp17);
        } else if (m == QLatin1String("07")) {
            p(4, {2, 41}, cli("nome"), Comp12);
            // This layout prints the current date where '02' and '11' print the date of the sale,
            // so a booklet printed on a later day shows that day.
            p(2, {2, 41}, data(ctx.hoje), Comp12);
            p(0, {12, 52}, cx("documento"));
            p(2, {2, 41}, vencimentoStub(), Comp12);
            if (ent)
                p(0, {12, 52}, QStringLiteral("ENT."), Negrito);
            else
                p(0, {12, 52}, cx("nrparcela"));
            v(0, {22, 62}, valor(), Negrito);
            p(2, {2, 41}, QStringLiteral("cod: ") + cx("codigocliente"), Comp12);
            p(4, {2, 41}, endereco, Comp17);
            p(1, {2, 41}, cli("cidade"), Comp17);
        } else if (m == QLatin1String("09")) {
            p(7, {2, 41}, cli("nome"), Comp12);
            p(1, {2, 41}, endereco, Comp17);
            p(1, {2, 41}, cli("cidade"), Comp17);
            p(1, {2, 41}, QStringLiteral("cod: ") + cx("codigocliente"), Comp12);
            if (ent)
                p(3, {2, 43}, QStringLiteral("ENT."), Negrito);
            else
                p(3, {2, 43}, cx("documento") + QLatin1Char('-') + cx("nrparcela"), Comp17);
            p(0, {15, 55}, vencimentoStub(), Comp12);
            v(0, {21, 62}, valor(), Negrito);
        } else if (m == QLatin1String("10")) {
            // The number at the top right is printed for a down payment too; the stubs further
            // down tell the two apart.
            p(2, {65}, cx("nrparcela"));
            p(0, {73}, cx("documento"));
            p(3, {1, 37}, cli("codigo") + QLatin1Char('-') + cli("nome").left(30), Comp12);
            v(0, {65}, valor(), Negrito);
            p(3, {1}, cx("documento"), Comp12);
            if (ent)
                p(3, {19, 61}, QStringLiteral("ENTRADA"), Negrito);
            else
                linha += 3;
            if (!ent)
                p(0, {1}, cx("nrparcela"));
            p(0, {8, 54}, vencimentoStub(), Comp12);
            v(0, {16}, valor(), Comp12);
            p(3, {6, 47}, mensagem(), Comp17);
        } else if (m == QLatin1String("11")) {
            // The down payment gets no special text in this layout: its row prints its number and
            // due date like the others.
            p(5, {5, 40},
              cx("codigocliente") + QStringLiteral("  Doc:") + cx("documento") + QStringLiteral("  Parc:") +
                  cx("nrparcela"),
              Comp17);
            p(1, {1, 35}, cli("nome").left(30), Comp17);
            p(2, {15, 49}, data(dataVenda()), Negrito | Comp17);
            p(2, {15, 49}, data(vencimento()), Negrito | Comp17);
            v(1, {15, 49}, valor(), Negrito | Comp17, QStringLiteral("###,###.00"));
        }
        linha += fechamento;
        // The blank on the closing line carries the paper to the end of the form before the page
        // is turned.
        rd.Imp(linha, 1, QStringLiteral(" "));
        rd.Novapagina();
        // The page event leaves the counter at 1. The other layouts put it back to 0, so their
        // offsets count as on the first form, while '09' moves one line further.
        if (m == QLatin1String("09"))
            linha += 1;
        else
            linha = 0;
    }
    // Extra feed after the last form, shorter for '11'. It also runs when there are no rows,
    // because the job was already opened.
    linha += m == QLatin1String("11") ? 4 : 6;
    rd.Imp(linha, 1, QStringLiteral(" "));
    if (m == QLatin1String("02"))
        rd.setupAntes = ecf().sim(QStringLiteral("setupimpressora"));
    // The job is closed after the last setting has been made; '02' is the one layout here that
    // asks for the printer setup.
    rd.Fechar();
}

// Prints a trade duplicate, one instalment per page, with the sale's total and invoice number from
// the document header. It draws on a 36-line page unless direct printing reduces the length to one
// line.
void Carne::modelo08()
{
    rd.TamanhoQteLinhas = 36;
    prepararImpressora();
    rd.Abrir();
    linha = 1;
    // The amounts are trimmed because they go out as text starting at a column, not right-aligned
    // through ImpVal.
    const auto semPreenchimento = [](Currency v) {
        return report::TextReport::formatMask(QStringLiteral("###.00"), v).trimmed();
    };
    for (i = 0; i < d.parcelas.recordCount(); ++i) {
        // Without a header row, or without the column, the field prints empty; the total below
        // falls back to zero in the same way.
        const auto doc = [&](const char* n) {
            const QString k = QString::fromLatin1(n);
            return d.documento.isEmpty() || !d.documento.hasField(k) ? QString() : d.documento.field(0, k).asString();
        };
        const Currency total = d.documento.isEmpty() ? Currency() : d.documento.field(0, QStringLiteral("total")).asCurrency();
        p(9, {9}, semPreenchimento(total));
        p(0, {20}, doc("nrnotafiscal"));
        p(0, {35}, semPreenchimento(valor()));
        p(0, {46}, cx("documento") + QLatin1Char(' ') + cx("nrparcela"), Comp12);
        p(0, {55}, data(vencimento()));
        p(5, {23}, cli("nome"));
        p(0, {70}, cli("codigo"));
        p(1, {23}, cli("endereco") + QStringLiteral(", ") + cli("numero"));
        p(1, {23}, cli("cep"));
        p(0, {37}, cli("cidade"));
        p(0, {67}, cli("estado"));
        p(1, {23}, cli("endereco2") + QLatin1Char(' ') + cli("cidade2"), Comp12);
        p(1, {23}, cli("cnpj") + cli("cpf"));
        p(1, {23}, cli("inscricao"));
        p(3, {25}, ValorPorExtenso(valor()), Comp17);
        // One duplicate a page; after the last no empty page follows.
        if (i + 1 < d.parcelas.recordCount())
            rd.Novapagina();
    }
    if (!usaGerenciador())
        rd.UsaGerenciadorImpr = false;
    rd.Fechar();
}

// Prints two instalments to a 33-line page, each with two copies side by side, in the preview and
// without the manager.
void Carne::modelo12()
{
    rd.TamanhoQteLinhas = 33;
    rd.Preview = true;
    rd.UsaGerenciadorImpr = false;
    rd.Abrir();
    linha = 0;
    // The daily rate is shown as a simple monthly one over 30 days: 0.33 gives "9.9%".
    const QString juros = taxa(cf().valor(QStringLiteral("fatjurdia")) * 30) + QLatin1Char('%');
    for (i = 0; i < d.parcelas.recordCount(); ++i) {
        // A stub advances 16 lines in total: 3 + 2 + 3 + 2 + 3, and 3 more to close it.
        p(3, {20, 60}, cx("documento"));
        p(0, {29, 69}, cx("codigocliente"));
        p(2, {1, 42}, cli("nome").left(30));
        p(3, {1, 42}, cx("nrparcela"));
        p(0, {12, 52}, data(vencimento()));
        v(0, {25, 65}, valor(), 0, QStringLiteral("###,###.00"));
        p(2, {12, 53}, juros);
        p(3, {1, 42}, mensagem(), Comp17);
        linha += 3;
        // The counter is 16 after the first stub, so a second follows on the same page. At 32 the
        // page is turned if rows remain. The explicit 0 replaces the 1 set by the page event, so
        // both pages use the same lines.
        if (linha >= 18 && i + 1 < d.parcelas.recordCount()) {
            rd.Novapagina();
            linha = 0;
        }
    }
    // The feed after the last stub stays on its page: past the page's end it would start an empty one.
    linha = std::min(linha + 4, rd.TamanhoQteLinhas);
    rd.Imp(linha, 1, QStringLiteral(" "));
    rd.Fechar();
}

// Draws the layout the user defined: for every instalment it walks the field definitions and
// prints each at its own line and column, so position, font and mask come from the database and
// not from this code.
void Carne::modelo99()
{
    rd.TamanhoQteLinhas = 1;
    rd.Preview = false;
    linha = 0;
    rd.Abrir();
    // The definitions are read once for the whole booklet. Text that is not a number gives layout
    // 0.
    const DataSet campos = camposGerador(c, cf().texto(QStringLiteral("numerocarnegerador")).trimmed().toLongLong());
    for (i = 0; i < d.parcelas.recordCount(); ++i) {
        FontesGerador f;
        // The sources are pointers into this booklet's data, with the current row marked, so a
        // field bound to caixa follows the instalment while customer and branch stay the same.
        f.caixa = &d.parcelas;
        f.linhaCaixa = i;
        f.clientes = &d.cliente;
        f.filiais = &d.filial;
        for (int k = 0; k < campos.recordCount(); ++k) {
            const auto campo = [&](const char* n) { return campos.field(k, QString::fromLatin1(n)); };
            const QString tabela = campo("tabela").asString().trimmed().toUpper();
            // Positions are read as decimals and cut to whole numbers: a column of 12.7 prints at
            // 12.
            const int l = linha + int(campo("linha").asFloat());
            const int col = int(campo("coluna").asFloat());
            const unsigned estilo = TipoFonte(campo("fonte").asString());
            // Table names are compared trimmed and in upper case. A definition that names none of
            // the four known tables prints nothing.
            if (tabela == QLatin1String("CLIENTES") || tabela == QLatin1String("CAIXA") ||
                tabela == QLatin1String("FILIAIS")) {
                // Decimal fields are read as amounts and printed through their own mask; other
                // types are turned into text by RetStringDataset.
                if (campo("tipocampo").asString().trimmed().toUpper() == QLatin1String("DEC")) {
                    const DataSet* fonte = tabela == QLatin1String("CAIXA")      ? &d.parcelas
                                           : tabela == QLatin1String("CLIENTES") ? &d.cliente
                                                                                 : &d.filial;
                    // caixa is read at the current instalment, while customer and branch have
                    // their data in row 0. The check below covers the case where that row does not
                    // exist.
                    const int linhaFonte = tabela == QLatin1String("CAIXA") ? i : 0;
                    const QString coluna = campo("campo").asString().trimmed();
                    // A column the source row does not have prints nothing.
                    if (linhaFonte < fonte->recordCount() && fonte->hasField(coluna))
                        rd.ImpVal(l, col, campo("mascara").asString(), fonte->field(linhaFonte, coluna).asCurrency(),
                                  estilo);
                } else {
                    rd.ImpF(l, col, RetStringDataset(campos, k, f), estilo);
                }
            } else if (tabela == QLatin1String("TEXTO")) {
                // A fixed text marked "ENTRADA" is kept for the down payment row; other fixed
                // texts appear on every instalment. The mark is compared exactly, without trimming
                // or changing case.
                if (campo("campo").asString() != QLatin1String("ENTRADA") || entrada())
                    rd.ImpF(l, col, RetStringDataset(campos, k, f), estilo);
            }
        }
        linha = 0;
        rd.Novapagina();
    }
    // Manager and setup are chosen after the drawing but before Fechar.
    rd.UsaGerenciadorImpr = usaGerenciador();
    rd.setupAntes = ecf().sim(QStringLiteral("setupimpressora"));
    rd.Fechar();
}

} // namespace

// Prints the booklet in the layout named by modelocarne. An unknown or empty code returns first,
// because building a Carne already queries the database.
void ImprimirCarne(Connection& c, const ContextoPapel& ctx)
{
    // The code is compared as text, so "1" does not match "01".
    const QString m = ctx.parametros.ecf.texto(QStringLiteral("modelocarne"));
    static const QStringList preImpressos{QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("06"),
                                          QStringLiteral("07"), QStringLiteral("09"), QStringLiteral("10"),
                                          QStringLiteral("11")};
    static const QStringList graficos{QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("13")};
    if (m != QLatin1String("01") && m != QLatin1String("08") && m != QLatin1String("12") &&
        m != QLatin1String("99") && !preImpressos.contains(m) && !graficos.contains(m))
        return;
    // Loads the rows, customer, branch and header that every layout below shares.
    Carne k(c, ctx);
    if (m == QLatin1String("01"))
        k.modelo01();
    else if (m == QLatin1String("08"))
        k.modelo08();
    else if (m == QLatin1String("12"))
        k.modelo12();
    else if (m == QLatin1String("99"))
        k.modelo99();
    else if (preImpressos.contains(m))
        k.preImpresso(m);
    else {
        // The graphic layouts take the loaded data but not the character printer inside k, which
        // is not opened on this path.
        ImpressoraTexto::entregar(carneGrafico(m, k.d, ctx), report::PrintOptions{}, true);
    }
}

} // namespace printing
