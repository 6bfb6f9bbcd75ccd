// The promissory note in its three layouts: "1" a letter page, "2" a roll with the acknowledgement
// text, "3" a roll summary.
#include "core/ValorPorExtenso.h"
#include "printing/Gerador.h"
#include "printing/screens/ImpressoraTexto.h"
#include "printing/screens/PapeisVenda.h"

#include <QDate>

namespace printing {

namespace {

using namespace fonte;

// An invalid date gives an empty text, so the line is printed with the date left out.
QString dataTexto(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// One note being printed: the data, the print job and the row cursor that the layouts share. ctx
// is a reference, so the caller's context must outlive the note. ImprimirPromiss has to load d,
// ultimo and nomeVendedor before carta or rolo runs, because both read them without checking.
struct Nota {
    const ContextoPapel& ctx;
    DadosPapeis d;
    // Printed as the due date of the whole note; the instalments carry their own dates in the
    // list.
    QDate ultimo;
    QString nomeVendedor;
    ImpressoraTexto rd{QStringLiteral("Nota Promissória")};
    // Row cursor for everything below the fixed rows; the layouts set it just before their list.
    int linha = 1;

    // Reads from the first customer row; no row or no such column gives an empty text, so a
    // missing field leaves its label printed alone.
    QString cli(const char* n) const
    {
        const QString k = QString::fromLatin1(n);
        return d.cliente.isEmpty() || !d.cliente.hasField(k) ? QString() : d.cliente.field(0, k).asString();
    }
    // The same rule as cli, for the branch row.
    QString emp(const char* n) const
    {
        const QString k = QString::fromLatin1(n);
        return d.filial.isEmpty() || !d.filial.hasField(k) ? QString() : d.filial.field(0, k).asString();
    }
    // Unlike cli and emp this has no check of its own, so i must be below recordCount, as it is in
    // the loops that call it.
    QString cx(int i, const char* n) const { return d.parcelas.field(i, QString::fromLatin1(n)).asString(); }
    Currency valor(int i) const { return d.parcelas.field(i, QStringLiteral("valor")).asCurrency(); }
    bool direto() const { return ctx.parametros.ecf.sim(QStringLiteral("impdiretolpt1")); }
    QString juros() const
    {
        return report::TextReport::formatMask(QStringLiteral("##0.00%"),
                                              ctx.parametros.cf.valor(QStringLiteral("fatjurdia")));
    }
    QString extenso() const
    {
        return QLatin1Char('(') + ValorPorExtenso(ctx.crediario) + QStringLiteral(") em moeda corrente do país.");
    }
    QString valorTexto(const QString& mascara, Currency v) const { return report::TextReport::formatMask(mascara, v); }

    void rolo(bool completo);
    void carta();
    void lista(unsigned fonte);
};

// The list of a roll layout: one row per line of the list, printing or not.
void Nota::lista(unsigned f)
{
    // A down payment is recognised by its historico and shows the payment date (data); a CR or RN
    // line is recognised by its type and shows the due date (vencimento). Lines of other kinds
    // print nothing.
    for (int i = 0; i < d.parcelas.recordCount(); ++i) {
        const QString tipo = cx(i, "tipopagamento");
        if (cx(i, "historico") == QLatin1String("Entrada"))
            rd.ImpF(linha, 2,
                    QStringLiteral("Entrada: R$") + valorTexto(QStringLiteral("##0.00"), valor(i)) + QLatin1Char(' ') +
                        dataTexto(d.parcelas.field(i, QStringLiteral("data")).asDate()) + QLatin1Char(' ') + tipo,
                    f);
        if (tipo == QLatin1String("CR") || tipo == QLatin1String("RN"))
            rd.ImpF(linha, 2,
                    cx(i, "nrparcela") + QStringLiteral("  :  ") +
                        dataTexto(d.parcelas.field(i, QStringLiteral("vencimento")).asDate()) +
                        QStringLiteral("  :  R$ ") + valorTexto(QStringLiteral("###,##0.00"), valor(i)),
                    f);
        // Stands outside both conditions: starting at row 15, three payment lines end with the
        // cursor at 18 even if one of them printed nothing.
        ++linha;
    }
}

// Draws layout "2" when completo is true and layout "3" when it is false. The two differ in the
// fixed upper rows and the types, then share the closing block, which follows the cursor because
// the list has no fixed length.
void Nota::rolo(bool completo)
{
    // One line per page means continuous stock, where the last text placed decides the length of
    // the paper. The roll sets this for itself, whatever impdiretolpt1 says, and turns the preview
    // off as well.
    rd.TamanhoQteLinhas = 1;
    rd.colunas = 55;
    rd.cpi = 20;
    rd.Preview = false;
    rd.Abrir();
    const QString valorNota = QStringLiteral("Valor ..: R$") + valorTexto(QStringLiteral("###,##0.00"), ctx.crediario);
    const QString cabeca = ctx.dataHora + QStringLiteral("    Op.: ") + ctx.operador;
    const QString vendedor = ctx.vendedor + QLatin1Char('-') + nomeVendedor + QStringLiteral(" Doc.: ") +
                             QString::number(ctx.documento);
    const QString bairro = emp("bairro") + QLatin1Char('-') + emp("cidade") + QLatin1Char('-') + emp("estado");
    // Type of the shared closing block: layout "3" changes it to Normal, layout "2" keeps the
    // printer's default.
    unsigned fontePadrao = 0;
    if (!completo) {
        rd.ImpF(2, 2, emp("fantasia"), Negrito | Normal);
        rd.ImpF(3, 2, emp("endereco") + emp("numero"), Normal);
        rd.ImpF(4, 2, bairro, Normal);
        rd.ImpF(5, 2, QStringLiteral("Fone:") + emp("telefone1"), Normal);
        rd.ImpF(7, 2, cabeca, Normal);
        rd.ImpF(8, 2, QStringLiteral("P R O M I S S O R I A  ***"), Normal);
        rd.ImpF(9, 2, QStringLiteral("Vend.: ") + vendedor, Normal);
        rd.ImpF(10, 2, QStringLiteral("Vencimento: ") + dataPorExtenso(ultimo), Normal);
        rd.ImpD(12, 2, valorNota, Negrito | Normal);
        rd.ImpF(13, 2, extenso(), Normal);
        // The fixed rows end at 13, so one blank row separates them from the list.
        linha = 15;
        lista(Normal);
        fontePadrao = Normal;
    } else {
        rd.ImpC(2, 28, emp("fantasia"), Negrito);
        rd.ImpC(3, 28, emp("endereco"), Comp17);
        rd.ImpC(4, 28, bairro, Comp17);
        rd.ImpC(5, 28, QStringLiteral("Fone:") + emp("telefone1"), Comp17);
        rd.ImpC(7, 28, cabeca, 0);
        rd.ImpF(8, 2, QStringLiteral("***  N O T A   P R O M I S S O R I A  ***"), 0);
        rd.ImpF(9, 2, QStringLiteral("Vendedor: ") + vendedor, 0);
        rd.ImpF(10, 2, QStringLiteral("Vencimento: ") + dataPorExtenso(ultimo), 0);
        rd.ImpD(12, 2, valorNota, Normal);
        rd.ImpF(14, 2, QStringLiteral("Reconheco(emos) a exatidão desta nota promissória de"), 0);
        rd.ImpF(15, 2, QStringLiteral("VENDA COM PAGAMENTO PARCELADO na importância"), 0);
        rd.ImpF(16, 2,
                QStringLiteral("acima, que pagarei(emos) a ") + emp("empresa") + QStringLiteral(" ou a sua ordem  "), 0);
        rd.ImpF(17, 2, QStringLiteral("na praça e vencimentos indicados."), 0);
        rd.ImpF(18, 2, QStringLiteral("Após o vencimento serão cobrados juros de ") + juros() + QStringLiteral(" ao dia."),
                0);
        rd.ImpF(19, 2, QStringLiteral("R$:"), 0);
        rd.ImpVal(19, 10, QStringLiteral("###,##0.00"), ctx.crediario, 0);
        rd.ImpF(20, 2, extenso(), 0);
        // The amount in words is on row 20; row 21 stays blank before the list.
        linha = 22;
        lista(Comp17);
    }
    ++linha;
    rd.ImpF(linha, 2, QStringLiteral("Pagável em ") + emp("cidade"), fontePadrao);
    ++linha;
    rd.ImpF(linha, 2, QStringLiteral("Emitente :") + cli("nome").toUpper(), fontePadrao);
    ++linha;
    rd.ImpF(linha, 2, QStringLiteral("Cod.:") + cli("codigo").toUpper(), fontePadrao);
    // CNPJ and CPF take a row only when filled, so the signature moves up when either is missing.
    if (!cli("cnpj").trimmed().isEmpty()) {
        ++linha;
        rd.ImpF(linha, 2, QStringLiteral("CNPJ:") + cli("cnpj"), fontePadrao);
    }
    if (!cli("cpf").trimmed().isEmpty()) {
        ++linha;
        rd.ImpF(linha, 2, QStringLiteral("CPF:") + cli("cpf"), fontePadrao);
    }
    linha += 2;
    rd.ImpF(linha, 2, QStringLiteral("Ass.: ____________________________________________"), 0);
    ++linha;
    if (direto()) {
        rd.Preview = false;
        // Extra feed set by the workstation, counted in rows; a text that is not a number converts
        // to 0 and adds none.
        const QString avanco = ctx.parametros.ecf.texto(QStringLiteral("avancolinhas")).trimmed();
        if (!avanco.isEmpty())
            linha += avanco.toInt();
    }
    // The blank makes the page reach this row, since continuous paper ends at its last text. In
    // layout "2" with two payment lines and just a CPF, the list leaves the cursor at 24, the
    // signature falls on 30, and a feed of 5 puts the blank on row 36.
    rd.Imp(linha, 1, QStringLiteral(" "));
}

// Draws layout "1". The upper part has fixed rows up to 18; from the list on, the rows follow the
// cursor. Page length and preview keep the job's defaults unless ImprimirPromiss has switched to
// direct printing beforehand.
void Nota::carta()
{
    rd.Abrir();
    rd.ImpF(2, 2, emp("fantasia"), Expandido);
    rd.ImpD(2, 60, QStringLiteral("Doc.: ") + QString::number(ctx.documento), Comp17);
    // The sale date of the payment lines.
    const QDate emissao =
        d.parcelas.isEmpty() ? ctx.dataTrabalho : d.parcelas.field(0, QStringLiteral("data")).asDate();
    // With no payment lines there is no sale date to read, so the working date is printed instead.
    rd.ImpD(2, 78, QStringLiteral("Emissão: ") + dataTexto(emissao), Comp17);
    rd.ImpF(3, 2, emp("endereco") + emp("numero") + QLatin1Char(',') + emp("bairro") + QLatin1Char('.'), 0);
    rd.ImpD(3, 78, QStringLiteral("Op: ") + ctx.operador, Comp17);
    rd.ImpF(4, 2, emp("cidade") + QStringLiteral(" - ") + emp("estado"), 0);
    rd.ImpF(5, 2, QStringLiteral("CNPJ: ") + emp("cnpj"), 0);
    rd.ImpF(6, 2, QStringLiteral("I.E.: ") + emp("inscricao"), 0);
    rd.ImpF(7, 2, QStringLiteral("Telefone:") + emp("telefone1"), 0);
    rd.ImpF(9, 2, QStringLiteral("NOTA PROMISSÓRIA "), Expandido);
    rd.ImpF(9, 35, QStringLiteral("Vencimento: ") + dataPorExtenso(ultimo), Negrito | Comp12);
    rd.ImpD(11, 50, QStringLiteral("Valor ...... R$:"), 0);
    rd.ImpVal(11, 50, QStringLiteral("###,##0.00"), ctx.crediario, Negrito);
    rd.ImpF(13, 2,
            QStringLiteral("Reconheco(emos) a exatidão desta nota promissória de VENDA COM PAGAMENTO PARCELADO na"),
            Comp12);
    rd.ImpF(14, 2,
            QStringLiteral("importância acima, que pagarei(emos) a ") + emp("empresa") +
                QStringLiteral(" ou a sua ordem na  praça "),
            Comp12);
    rd.ImpF(15, 2, QStringLiteral("e vencimentos indicados."), Comp12);
    rd.ImpF(16, 2, QStringLiteral("Após o vencimento serão cobrados juros de ") + juros() + QStringLiteral(" ao dia."),
            Comp12);
    rd.ImpF(17, 2, QStringLiteral("R$:"), 0);
    rd.ImpVal(17, 10, QStringLiteral("###,##0.00"), ctx.crediario, 0);
    rd.ImpF(18, 2, extenso(), Comp12);
    linha = 19;
    // Here a row is used up only by a line that prints, unlike in lista: a down payment and two CR
    // lines take rows 19 to 21 and leave the cursor at 22, and a line of another kind leaves no
    // gap.
    for (int i = 0; i < d.parcelas.recordCount(); ++i) {
        const QString tipo = cx(i, "tipopagamento");
        if (cx(i, "historico") == QLatin1String("Entrada")) {
            rd.ImpF(linha, 57,
                    valorTexto(QStringLiteral("##0.00"), valor(i)) + QLatin1Char(' ') +
                        dataTexto(d.parcelas.field(i, QStringLiteral("data")).asDate()) + QLatin1Char(' ') + tipo +
                        QStringLiteral("  Entrada"),
                    Comp17);
            ++linha;
        }
        if (tipo == QLatin1String("CR") || tipo == QLatin1String("RN")) {
            rd.ImpF(linha, 35, cx(i, "nrparcela"), 0);
            rd.ImpF(linha, 40, dataTexto(d.parcelas.field(i, QStringLiteral("vencimento")).asDate()), 0);
            rd.ImpVal(linha, 52, QStringLiteral("###,##0.00"), valor(i), 0);
            ++linha;
        }
    }
    // Decides once whether the guarantor's name, CPF and signature appear; a name of blanks counts
    // as none.
    const bool aval = !cli("avalista").trimmed().isEmpty();
    ++linha;
    rd.ImpF(linha, 2, QStringLiteral("Pagável em ") + emp("cidade"), 0);
    ++linha;
    rd.ImpF(linha, 2, QStringLiteral("EMITENTE"), Negrito);
    ++linha;
    rd.ImpF(linha, 2, QStringLiteral("Nome :") + cli("nome") + QStringLiteral(" - Cod.:(") + cli("codigo") +
                          QLatin1Char(')'),
            0);
    if (!cli("cnpj").trimmed().isEmpty()) {
        ++linha;
        rd.ImpF(linha, 2, QStringLiteral("CNPJ:") + cli("cnpj"), 0);
    }
    if (!cli("cpf").trimmed().isEmpty()) {
        ++linha;
        rd.ImpF(linha, 2, QStringLiteral("CPF:") + cli("cpf"), 0);
    }
    // Shares the row of the last customer line printed, which is the CPF, else the CNPJ, else the
    // name, so it must come before the cursor moves on.
    if (aval)
        rd.ImpF(linha, 45, QStringLiteral("Aval.:") + cli("avalista"), 0);
    ++linha;
    rd.ImpF(linha, 2,
            QStringLiteral("ENDEREÇO:") + cli("endereco") + QStringLiteral(", ") + cli("numero") + QStringLiteral(", ") +
                cli("bairro"),
            0);
    ++linha;
    rd.ImpF(linha, 2, QStringLiteral("CIDADE:") + cli("cidade") + QStringLiteral("UF:") + cli("estado"), 0);
    if (aval)
        rd.ImpF(linha, 45, QStringLiteral("CPF Aval :") + cli("cpfavalista"), 0);
    linha += 2;
    rd.ImpF(linha, 2, QStringLiteral("Ass.:"), 0);
    ++linha;
    const QString tracos = QStringLiteral("      ----------------------------  ");
    rd.ImpF(linha, 2, tracos, 0);
    // The guarantor signs in the right half, starting on the row of the customer's dashes. With
    // those on row 40, his own fall on 41 and the cursor ends at 43 after the step below; without
    // a guarantor it ends at 41.
    if (aval) {
        rd.ImpF(linha, 50, QStringLiteral("Ass.:"), 0);
        ++linha;
        rd.ImpF(linha, 50, tracos, 0);
        ++linha;
    }
    ++linha;
    // Direct printing runs on one-line pages, so the blank carries the paper past the signatures.
    // A page of fixed length does not need it.
    if (direto()) {
        rd.Preview = false;
        rd.Imp(linha, 1, QStringLiteral(" "));
    }
}

} // namespace

// Loads the data, draws the chosen layout and closes the job. The loading comes before the layout
// code is checked, so it also runs for a code that prints nothing.
void ImprimirPromiss(Connection& c, const ContextoPapel& ctx)
{
    const QString m = ctx.parametros.ecf.texto(QStringLiteral("modelopromiss")).trimmed();
    // Binds the context and leaves data, due date and seller empty; the job and the cursor take
    // their default initialisers.
    Nota n{ctx, {}, {}, {}};
    n.d = carregarPromissoria(c, ctx, n.ultimo, n.nomeVendedor);
    if (m != QLatin1String("1") && m != QLatin1String("2") && m != QLatin1String("3"))
        return;
    // Must precede the drawing, because carta opens the job with whatever page length is set by
    // then.
    if (n.direto()) {
        n.rd.TamanhoQteLinhas = 1;
        n.rd.Preview = false;
    }
    if (m == QLatin1String("1"))
        n.carta();
    else
        n.rolo(m == QLatin1String("2"));
    n.rd.UsaGerenciadorImpr =
        report::usaGerenciador(ctx.parametros.ecf.texto(QStringLiteral("usargerenciador")));
    // The only place where the job is closed: carta and rolo leave it open so that the print
    // manager choice is in place before the hand-over.
    n.rd.Fechar();
}

} // namespace printing
