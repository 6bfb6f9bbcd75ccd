/*
 * Prints an invoice onto one of five paper forms and gathers the data for it. montarImpressao
 * joins the window's data, the issuing state and some database rows into one ImpressaoNota;
 * imprimirNota checks the seal number and hands both to an Impressor. From there the report drives
 * the work: it calls the heading and footer for each sheet, while the item loop fills the lines
 * between them. Those callbacks share the seal, the continued-sheet mark and the last payment row,
 * so their order matters.
 */
#include "invoices/screens/LayoutsNota.h"

#include <stdexcept>

namespace notas {

namespace {

using namespace report;
constexpr unsigned D = Normal;
constexpr unsigned B = Bold;
constexpr unsigned C12 = Pitch12;
constexpr unsigned C17 = Condensed;
constexpr unsigned C20 = Pitch20;
const QString mValor = QStringLiteral("###,##0.00");
// Ten characters, as wide as mValor, so a cell of a continued sheet is filled over the same width
// as an amount.
const QString filler = QStringLiteral("***,***.**");

// Lines per page, columns, lines per inch, first item line, break line, payment block line (0: none).
struct Geometria {
    // The braces in geometria fill these fields by position, so a field added or moved here must
    // be followed there in each return.
    int linhas, colunas, lpi, primeira, quebra, blocoPagamento;
};

Geometria geometria(int layout)
{
    switch (layout) {
    case 2:
        return {51, 88, 6, 18, 28, 17};
    case 3:
        return {66, 96, 6, 24, 37, 18};
    case 4:
        // Eight lines per inch on an 11-inch form (88 lines, the bill block reaches line 76). The items
        // break at line 33 so that "continua .... " and the totals on lines 35 and 37 stay clear of them.
        return {88, 96, 8, 21, 33, 17};
    case 5:
        return {66, 96, 6, 18, 30, 0};
    default:
        return {66, 96, 6, 21, 37, 17};
    }
}

// Prints one invoice, once: the seal and the marks change along the way and are not set back. The
// report, the data and the callback are held by reference and must outlive the object.
class Impressor {
public:
    Impressor(TextReport& r, const ImpressaoNota& n, const GravarSelo& gravar, qint64 selo)
        : r_(r), n_(n), gravar_(gravar), selo_(selo), g_(geometria(n.layout))
    {
    }

    // Pitch, accents, title and both callbacks are set before open, because the first sheet
    // already needs its heading and the item line that the heading sets.
    void imprimir()
    {
        r_.setDefaultPitch(12, g_.colunas, g_.linhas);
        r_.setAccents(TextReport::Accents::Strip);
        r_.setTitle(n_.layout == 2 ? QStringLiteral("Emissão de Nota Fiscal Pequena")
                                   : QStringLiteral("Emissão de Nota Fiscal S-1"));
        r_.setHeader([this](TextReport&) { cabecalho(); });
        r_.setFooter([this](TextReport&) { rodape(); });
        r_.open();
        // Row numbers are sorted instead of the rows, so the data set itself stays untouched.
        std::vector<int> ordem;
        for (int i = 0; i < n_.itens.recordCount(); ++i)
            ordem.push_back(i);
        // Layout 5 prints nrcontrole in front of each item and so follows its order. The stable
        // sort keeps items with equal numbers in the order they came.
        if (n_.layout == 5)
            std::stable_sort(ordem.begin(), ordem.end(), [this](int a, int b) {
                return n_.itens.field(a, QStringLiteral("nrcontrole")).asInteger() <
                       n_.itens.field(b, QStringLiteral("nrcontrole")).asInteger();
            });
        for (int i : ordem) {
            item(i);
            r_.nextLine();
            // Equality is enough because each item takes exactly one line; an item that used two
            // lines could step over the break. The test follows the item just printed, so in
            // layout 1 the sixteenth item turns the page even when it is the last one.
            if (r_.line() == g_.quebra) {
                r_.print(r_.line(), n_.layout == 5 ? 30 : 28, QStringLiteral("continua .... "), D);
                // Must be set before newPage, since the footer of the sheet being closed reads it
                // to print fillers instead of totals. It is cleared right after, so the last sheet
                // gets the amounts.
                continuada_ = true;
                r_.newPage();
                continuada_ = false;
            }
        }
        // Written on the line after the last item. That line lies above the break line, because
        // the loop has already turned the page if the items reached it. Layout 5 has no discount
        // line.
        if (n_.layout != 5 && n_.desconto > Currency()) {
            if (n_.layout == 4) {
                r_.print(r_.line(), 28, QStringLiteral("(-) Descontos ...........  "), C17);
                r_.printValue(r_.line(), 68, mValor, n_.desconto, C17);
            } else {
                r_.print(r_.line(), 28, QStringLiteral("(-) Descontos ...........  "), D);
                r_.printValue(r_.line(), 73, QStringLiteral("-###,##0.00"), n_.desconto, D);
            }
        }
        // Closing brings the footer of the last sheet, with continuada_ false and therefore with
        // the real totals.
        r_.close();
    }

private:
    QString texto(const DataSet& d, int i, const char* campo) const
    {
        return d.field(i, QLatin1String(campo)).asString();
    }
    Currency valor(const DataSet& d, int i, const char* campo) const
    {
        return d.field(i, QLatin1String(campo)).asCurrency();
    }
    // Pads the number with zeros, "42" becoming "000042". Text that is not a number converts to 0
    // and prints as "000000".
    QString numero6() const
    {
        return TextReport::formatMask(QStringLiteral("000000"), Currency::fromUnits(n_.NotaFiscalNumero.toLongLong()));
    }
    // Numbers the extra sheets: page 2 gives "/1". The callers test for pag > 1, so the first
    // sheet carries no mark.
    QString marca() const { return QLatin1Char('/') + QString::number(r_.page() - 1); }
    QString rua() const { return n_.endereco + QLatin1Char(' ') + n_.numero; }
    QString codigoCfop() const { return n_.cfop.left(5); }
    void val(int linha, int coluna, Currency v, unsigned f = D) { r_.printValue(linha, coluna, mValor, v, f); }
    // Prints the moment of printing (agora), not the issue date. Without imprimirSaida both boxes
    // stay blank.
    void saida(int linhaData, int linhaHora, int coluna, unsigned f = D)
    {
        if (!n_.imprimirSaida)
            return;
        r_.print(linhaData, coluna, n_.agora.date().toString(QStringLiteral("dd/MM/yyyy")), f);
        r_.print(linhaHora, coluna, n_.agora.time().toString(QStringLiteral("HH:mm")), f);
    }

    void item(int i)
    {
        const DataSet& d = n_.itens;
        const int l = r_.line();
        const Currency q = valor(d, i, "quantidade"), p = valor(d, i, "preco");
        // The line total is worked out from quantity and price, so it does not rely on a total
        // column in the rows: 3 at 2.50 prints 7.50.
        const Currency total = q * p;
        // Cut once for all layouts.
        const QString produto = texto(d, i, "produto").left(50);
        switch (n_.layout) {
        case 1:
            r_.print(l, 2, texto(d, i, "codigo"), C17);
            r_.print(l, 8, produto, C17);
            r_.print(l, 55, texto(d, i, "codigofiscal"), C17);
            r_.print(l, 58, texto(d, i, "tributacao"), C17);
            r_.print(l, 61, texto(d, i, "unidade"), D);
            r_.printValue(l, 65, QStringLiteral("##0.000"), q, C17);
            val(l, 69, p, C17);
            val(l, 78, total, C17);
            r_.print(l, 88, texto(d, i, "icms"), D);
            r_.print(l, 93, texto(d, i, "aliquotaIPI"), D);
            break;
        case 2:
            r_.print(l, 4, texto(d, i, "codigo"), C17);
            r_.print(l, 11, produto, C17);
            r_.print(l, 38, texto(d, i, "codigofiscal"), C17);
            r_.print(l, 41, texto(d, i, "tributacao"), C17);
            r_.print(l, 44, texto(d, i, "unidade"), D);
            r_.printValue(l, 46, QStringLiteral("##0.000"), q, C17);
            val(l, 54, p, C17);
            val(l, 64, total, C17);
            r_.print(l, 75, texto(d, i, "icms"), C17);
            r_.print(l, 77, texto(d, i, "aliquotaIPI"), C17);
            break;
        case 3:
            r_.print(l, 2, texto(d, i, "codigo"), C17);
            r_.print(l, 10, produto, C17);
            r_.print(l, 50, texto(d, i, "codigofiscal"), C17);
            r_.print(l, 55, texto(d, i, "tributacao"), C17);
            r_.print(l, 57, texto(d, i, "unidade"), C17);
            r_.printValue(l, 60, QStringLiteral("##.###"), q, C17);
            val(l, 65, p, C17);
            val(l, 77, total, C17);
            r_.print(l, 88, texto(d, i, "icms"), D);
            r_.print(l, 91, texto(d, i, "aliquotaIPI"), D);
            break;
        case 4:
            r_.print(l, 2, texto(d, i, "codigo"), C17);
            r_.print(l, 11, produto, C17);
            r_.print(l, 49, texto(d, i, "codigofiscal"), C17);
            r_.print(l, 53, texto(d, i, "tributacao"), C17);
            r_.print(l, 55, texto(d, i, "unidade"), D);
            r_.printValue(l, 57, QStringLiteral("##0.000"), q, C17);
            val(l, 61, p, C17);
            val(l, 68, total, C17);
            r_.print(l, 77, texto(d, i, "icms"), D);
            r_.print(l, 80, texto(d, i, "aliquotaIPI"), D);
            break;
        // Layout 5 has no cells for quantity, unit price or tax; it shows the item's control
        // number, name and total.
        default:
            r_.print(l, 1, texto(d, i, "nrcontrole"), C17);
            r_.print(l, 5, produto, C17);
            val(l, 77, total, C17);
            break;
        }
    }

    // Rows 1-2 in the first column, 3-4 in the second, 5 on in the third, each column on its own lines.
    void pagamentos(int linha, const int colunas[3][3])
    {
        const DataSet& d = n_.pagamentos;
        int linhas[3] = {linha, linha, linha};
        for (int i = 0; i < d.recordCount(); ++i) {
            const int k = i < 2 ? 0 : (i < 4 ? 1 : 2);
            const int l = linhas[k]++;
            r_.print(l, colunas[k][0], texto(d, i, "tipopagamento") + texto(d, i, "Nrparcela"), C17);
            const QDate v = d.field(i, QStringLiteral("vencimento")).asDate();
            // A row without a valid due date leaves the cell empty.
            r_.print(l, colunas[k][1], v.isValid() ? v.toString(QStringLiteral("dd/MM/yyyy")) : QString(), C17);
            val(l, colunas[k][2], valor(d, i, "valor"), k == 2 ? D : C17);
            // Ends up as the index of the last row printed, which the bill of layout 4 picks up in
            // rodape.
            linhaPagamento_ = i;
        }
    }

    // Runs for every sheet, so the customer's data and the payment block are repeated on continued
    // sheets. It must finish by setting the item line, from which the loop in imprimir goes on.
    void cabecalho()
    {
        const int pag = r_.page();
        // Cleared here so that a sheet without a payment block leaves the bill on the first
        // payment row.
        linhaPagamento_ = 0;
        // For each of the three blocks: the column of the type, of the due date and of the value.
        static const int cols123[3][3] = {{2, 10, 19}, {34, 44, 54}, {66, 78, 87}};
        static const int cols4[3][3] = {{2, 10, 19}, {30, 40, 50}, {62, 74, 83}};
        switch (n_.layout) {
        case 1:
            r_.print(2, 87, numero6(), B);
            if (pag > 1)
                r_.print(2, 93, marca(), B);
            // The cross goes into one of two boxes of the form, chosen by entrada.
            r_.print(3, n_.entrada ? 72 : 65, QStringLiteral("X"), B);
            // The entry begins with the five-character code; taking the text from index 7 skips
            // the code and the two characters after it, and 30 characters are kept at most.
            r_.print(8, 2, n_.cfop.mid(7, 30), D);
            r_.print(8, 31, codigoCfop(), D);
            r_.print(11, 2, n_.nome, D);
            r_.print(11, 63, n_.cnpjCpf, D);
            r_.print(11, 86, n_.emissao, D);
            r_.print(13, 2, rua(), D);
            r_.print(13, 50, n_.bairro, D);
            r_.print(13, 72, n_.cep, D);
            r_.print(15, 2, n_.municipio, D);
            r_.print(15, 40, n_.fone, D);
            r_.print(15, 59, n_.estado, D);
            r_.print(15, 62, n_.inscricao, D);
            saida(13, 15, 86);
            if (n_.blocoPagamento)
                pagamentos(17, cols123);
            break;
        case 2:
            if (pag > 1)
                r_.print(2, 86, marca(), B);
            // Layout 2 chooses the box by the code 1.202 instead of entrada; other codes mark
            // column 57.
            r_.print(3, codigoCfop() == QLatin1String("1.202") ? 64 : 57, QStringLiteral("X"), B);
            r_.print(5, 80, numero6(), B);
            r_.print(8, 2, n_.cfop.mid(5, 30), D);
            r_.print(8, 36, codigoCfop(), D);
            r_.print(10, 4, n_.nome, D);
            r_.print(10, 55, n_.cnpjCpf, D);
            r_.print(10, 76, n_.emissao, D);
            r_.print(11, 4, rua(), D);
            r_.print(11, 50, n_.bairro, D);
            r_.print(11, 62, n_.cep, C12);
            r_.print(13, 4, n_.municipio, C12);
            r_.print(13, 44, n_.fone, C12);
            r_.print(13, 55, n_.estado, D);
            r_.print(13, 58, n_.inscricao, D);
            saida(11, 13, 76);
            // This form shows the payments when one of the three instalment flags is set, while
            // layouts 1, 3 and 4 look at blocoPagamento.
            if (n_.parceladoCR || n_.parceladoCH || n_.parceladoCA)
                pagamentos(17, cols123);
            break;
        case 3:
            r_.print(3, 90, numero6(), B);
            if (pag > 1)
                r_.print(3, 93, marca(), B);
            r_.print(3, n_.entrada ? 72 : 62, QStringLiteral("X"), B);
            // montarImpressao fills the address fields but does not set this switch, so its caller
            // has to.
            if (n_.enderecoEmpresa) {
                r_.print(4, 32, n_.empEndereco, C17);
                r_.print(5, 32, n_.empBairro + QStringLiteral(" CEP : ") + n_.empCep, C17);
                r_.print(6, 32, n_.empCidade + QStringLiteral(" - ") + n_.empEstado, C17);
            }
            r_.print(8, 2, n_.cfop.mid(7, 28), D);
            r_.print(8, 31, codigoCfop(), D);
            r_.print(11, 2, n_.nome, D);
            r_.print(11, 63, n_.cnpjCpf, D);
            r_.print(11, 86, n_.emissao, D);
            r_.print(13, 2, rua(), D);
            r_.print(13, 51, n_.bairro, D);
            r_.print(13, 72, n_.cep, D);
            r_.print(15, 2, n_.municipio, D);
            r_.print(15, 40, n_.fone, D);
            r_.print(15, 59, n_.estado, D);
            r_.print(15, 62, n_.inscricao, D);
            saida(13, 15, 86);
            if (n_.blocoPagamento)
                pagamentos(18, cols123);
            break;
        case 4: {
            r_.print(1, 81, numero6(), D);
            int l = 2;
            for (const QString& o : n_.observacoes)
                r_.print(l++, 2, o, C20);
            r_.print(l, 2, QStringLiteral("N.F. emitida pelo operador:") + n_.operador, C20);
            r_.print(2, n_.entrada ? 72 : 62, QStringLiteral("X"), B);
            r_.print(6, 91, numero6(), D);
            r_.print(7, 25, n_.cfop.mid(7, 30).trimmed(), C17);
            r_.print(7, 42, codigoCfop(), D);
            r_.print(10, 25, n_.nome, D);
            r_.print(10, 63, formatarCpfCnpj(n_.cnpjCpf), D);
            r_.print(10, 80, n_.emissao, D);
            r_.print(12, 25, rua(), C17);
            r_.print(12, 56, n_.bairro, D);
            r_.print(12, 72, n_.cep, C17);
            r_.print(14, 25, n_.municipio, D);
            r_.print(14, 48, n_.fone, C17);
            r_.print(14, 59, n_.estado, D);
            r_.print(14, 62, n_.inscricao, D);
            saida(12, 14, 80);
            if (n_.blocoPagamento)
                pagamentos(17, cols4);
            break;
        }
        default:
            r_.print(5, 68, n_.emissao, C17);
            r_.print(6, 67, codigoCfop(), C17);
            r_.print(10, 11, n_.nome, C17);
            r_.print(11, 5, rua(), C17);
            r_.print(11, 56, QStringLiteral("FONE: ") + n_.fone, C17);
            r_.print(12, 3, n_.bairro, C17);
            r_.print(12, 83, n_.cep, C17);
            r_.print(13, 5, n_.municipio, C17);
            r_.print(13, 91, n_.estado, C17);
            r_.print(14, 3, n_.cnpjCpf, C17);
            r_.print(14, 60, n_.inscricao, C17);
            break;
        }
        r_.setLine(g_.primeira);
    }

    // Keeps the digits only and goes by their count: "12345678901" becomes "123.456.789-01" and
    // "12345678000190" becomes "12.345.678/0001-90". With any other count the text comes back as
    // it was given, its own punctuation included.
    static QString formatarCpfCnpj(const QString& t)
    {
        QString d;
        for (QChar c : t)
            if (c.isDigit())
                d += c;
        if (d.size() == 11)
            return d.left(3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '-' + d.mid(9, 2);
        if (d.size() == 14)
            return d.left(2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' + d.mid(12, 2);
        return t;
    }

    // The totals of the last sheet, or the fillers of a continued one, in the layout's cells.
    void totais()
    {
        const bool f = continuada_;
        // The one place that decides between amount and filler. With temFiller false the cell
        // stays blank on a continued sheet.
        auto cel = [&](int l, int c, Currency v, bool temFiller = true) {
            if (!f)
                val(l, c, v);
            else if (temFiller)
                r_.print(l, c, filler, D);
        };
        switch (n_.layout) {
        case 1:
            // Layouts 1 to 3 print the base less the discount, so a base of 100.00 with a discount
            // of 10.00 shows 90.00; layout 4 prints the base itself.
            cel(40, 2, n_.bcICMS - n_.desconto);
            cel(40, 25, n_.TotalICMS);
            // Layouts 1 and 2 add the expenses to the gross and net values; layouts 3 and 4 print
            // both without them.
            cel(40, 77, n_.bruto + n_.despesas);
            cel(42, 57, n_.ipi, false);
            cel(42, 77, n_.liquido + n_.despesas);
            break;
        case 2:
            // The totals and the fillers share lines 29 and 31, the total lines of the form.
            cel(29, 2, n_.bcICMS - n_.desconto);
            cel(29, 25, n_.TotalICMS);
            cel(29, 75, n_.bruto + n_.despesas);
            cel(31, 75, n_.liquido + n_.despesas);
            break;
        case 3:
            cel(42, 2, n_.bcICMS - n_.desconto);
            cel(42, 25, n_.TotalICMS);
            cel(42, 77, n_.bruto);
            cel(44, 57, n_.ipi, false);
            cel(44, 77, n_.liquido);
            break;
        case 4:
            // A continued sheet gets its filler in any case, but the last sheet leaves the cell
            // blank when the base is not above zero.
            if (f || n_.bcICMS > Currency())
                cel(35, 2, n_.bcICMS);
            cel(35, 12, n_.TotalICMS, false);
            cel(35, 50, n_.bruto);
            cel(37, 2, n_.frete, false);
            cel(37, 35, n_.ipi);
            cel(37, 50, n_.liquido);
            break;
        default:
            cel(36, 1, n_.bruto);
            // Written out by hand because cel prints with mValor, and this cell needs a percent
            // sign.
            if (f)
                r_.print(36, 20, filler, D);
            else
                r_.printValue(36, 20, QStringLiteral("###,##0.00%"), n_.AliquotaISS, D);
            cel(36, 52, n_.ValorTotalISS);
            // irrf is a rate, applied to the gross value here: 1.5 on 1,000.00 gives 15.00.
            cel(36, 77, n_.bruto.percent(n_.irrf));
            cel(38, 77, n_.bruto);
            break;
        }
    }

    // Returns the line after the last one written, so that a caller can go on below text of
    // varying length. With operador false the operator's line is left to the caller.
    int observacao(int linha, unsigned f, bool operador = true)
    {
        for (const QString& o : n_.observacoes)
            r_.print(linha++, 3, o, f);
        if (operador)
            r_.print(linha++, 3, QStringLiteral("N.F. emitida pelo operador:") + n_.operador, f);
        return linha;
    }
    int leis(int linha, int coluna)
    {
        // Two lines at most; a shorter list just prints fewer.
        for (const QString& l : n_.leis.mid(0, 2))
            r_.print(linha++, coluna, l, C20);
        return linha;
    }
    // The column arrays follow the order of the printed values, so the six columns of c3 must
    // match the order in v.
    void transportadora(int l1, const int c1[4], int l2, const int c2[2], int l3, const int c3[6], const QString& modo)
    {
        r_.print(l1, c1[0], n_.transportadora, D);
        r_.print(l1, c1[1], modo, D);
        r_.print(l1, c1[2], n_.placa, D);
        r_.print(l1, c1[3], n_.ufPlaca, D);
        r_.print(l2, c2[0], n_.endTransp, D);
        r_.print(l2, c2[1], n_.cidTransp, D);
        const QString v[6] = {n_.qtdVolumes, n_.especie, n_.marca, n_.numeroVolumes, n_.pesoBruto, n_.pesoLiquido};
        for (int i = 0; i < 6; ++i)
            r_.print(l3, c3[i], v[i], D);
    }

    // Runs when a sheet ends, with continuada_ telling whether more sheets follow. An empty
    // gravar_ is allowed and means that no seal is stored.
    void rodape()
    {
        const int pag = r_.page();
        const QString hoje = n_.agora.date().toString(QStringLiteral("dd/MM/yyyy"));
        // The seal of this sheet is stored before anything is printed (layout 1, not a reissue).
        if (n_.layout == 1 && !n_.reimitida && selo_ > 0 && gravar_)
            gravar_(n_.NotaFiscalNumero, selo_);
        totais();
        switch (n_.layout) {
        case 1: {
            static const int a[4] = {2, 60, 63, 75}, b[2] = {2, 51}, c[6] = {2, 15, 30, 55, 75, 90};
            transportadora(45, a, 47, b, 49, c, QStringLiteral("1"));
            observacao(52, C20);
            leis(55, 3);
            r_.print(57, 70, hoje, D);
            if (selo_ > 0)
                r_.print(59, 68, n_.serieNF + QString::number(selo_), D);
            r_.print(62, 86, numero6(), B);
            if (pag > 1)
                r_.print(62, 93, marca(), B);
            // Each sheet of layout 1 uses up one seal: starting from 500, the second sheet stores
            // and prints 501. The test keeps 0, meaning no seal, from turning into seal 1.
            if (selo_ > 0)
                ++selo_;
            break;
        }
        case 2: {
            static const int a[4] = {5, 56, 59, 69}, b[2] = {5, 51}, c[6] = {5, 10, 20, 50, 65, 80};
            transportadora(33, a, 35, b, 37, c, QStringLiteral("1"));
            int l = observacao(39, C20, false);
            l = leis(l, 5);
            r_.print(l, 5, QStringLiteral("N.F. emitida pelo operador:") + n_.operador, C20);
            r_.print(43, 70, hoje, D);
            r_.print(48, 76, numero6(), B);
            if (pag > 1)
                r_.print(50, 83, marca(), B);
            break;
        }
        case 3: {
            static const int a[4] = {2, 56, 63, 71}, b[2] = {2, 51}, c[6] = {2, 15, 34, 55, 75, 90};
            transportadora(46, a, 48, b, 50, c, QStringLiteral("1"));
            observacao(53, C20);
            leis(56, 3);
            r_.print(57, 70, hoje, D);
            r_.print(63, 86, numero6(), B);
            if (pag > 1)
                r_.print(63, 93, marca(), B);
            break;
        }
        case 4: {
            r_.print(40, 2, n_.transportadora.left(30), D);
            r_.print(40, 29, n_.tipoFrete.left(1), D);
            r_.print(40, 31, n_.placa, C17);
            r_.print(40, 39, n_.ufPlaca, D);
            r_.print(42, 2, n_.endTransp, D);
            r_.print(42, 27, n_.cidTransp, D);
            r_.print(42, 75, hoje, D);
            static const int c[6] = {2, 10, 20, 30, 40, 50};
            const QString v[6] = {n_.qtdVolumes, n_.especie, n_.marca, n_.numeroVolumes, n_.pesoBruto, n_.pesoLiquido};
            for (int i = 0; i < 6; ++i)
                r_.print(44, c[i], v[i], D);
            r_.print(44, 75, n_.serieNF + QString::number(selo_), D);
            r_.print(55, 80, hoje, D);
            // The bill: the payment row the header's block stopped on.
            const DataSet& p = n_.pagamentos;
            // With a payment block of three rows this is row 2, the last one; without the block it
            // is row 0. The upper bound keeps it inside the data set, and -1 means there are no
            // payments, which leaves the bill's document and due date blank.
            const int k = p.isEmpty() ? -1 : std::min(linhaPagamento_, p.recordCount() - 1);
            r_.print(60, 3, n_.NotaFiscalNumero, D);
            r_.print(60, 23, n_.liquido.format(u"###.00"), D);
            if (k >= 0) {
                r_.print(60, 37, texto(p, k, "documento") + QLatin1Char(' ') + texto(p, k, "Nrparcela"), D);
                const QDate v = p.field(k, QStringLiteral("vencimento")).asDate();
                r_.print(60, 70, v.isValid() ? v.toString(QStringLiteral("dd/MM/yyyy")) : QString(), D);
            }
            r_.print(60, 49, n_.liquido.format(u"###.00"), D);
            r_.print(69, 23, n_.nome, D);
            r_.print(70, 23, rua(), D);
            r_.print(71, 23, n_.municipio, D);
            r_.print(71, 67, n_.estado, D);
            r_.print(72, 23, n_.cnpjCpf, D);
            r_.print(72, 67, n_.inscricao, D);
            r_.print(73, 23, n_.endereco2 + n_.cidade2, D);
            r_.print(73, 67, n_.cep, D);
            r_.print(76, 24, n_.extenso, C17);
            break;
        }
        default: {
            const int l = observacao(38, C20);
            leis(l + 1, 3);
            r_.print(48, 2, numero6(), B);
            break;
        }
        }
    }

    TextReport& r_;
    const ImpressaoNota& n_;
    const GravarSelo& gravar_;
    // The seal of the current sheet; 0 when the invoice has none.
    qint64 selo_;
    Geometria g_;
    // True only while newPage closes a sheet that will be continued.
    bool continuada_ = false;
    int linhaPagamento_ = 0;
};

} // namespace

// Checks the seal before the report is touched, so a bad number throws with nothing printed.
void imprimirNota(report::TextReport& r, const ImpressaoNota& n, const GravarSelo& gravarSelo)
{
    bool ok = true;
    const QString t = n.numeroSelo.trimmed();
    // Blank text counts as no seal and leaves ok true; the conversion clears ok for text that is
    // not a whole number.
    const qint64 selo = t.isEmpty() ? 0 : t.toLongLong(&ok);
    if (!ok)
        throw std::invalid_argument(
            QStringLiteral("'%1' não é um número inteiro válido").arg(n.numeroSelo).toStdString());
    Impressor(r, n, gravarSelo, selo).imprimir();
}

} // namespace notas

#include "core/ValorPorExtenso.h"
#include "invoices/EmissaoNota.h"

namespace notas {

// Collects all that the printing needs, so that Impressor itself never queries the database. A
// query that finds no row leaves its fields at their defaults instead of failing.
ImpressaoNota montarImpressao(Connection& c, const DadosNota& d, const EstadoEmissao& e, const QString& filial,
                              const QDateTime& agora)
{
    ImpressaoNota n;
    // The first character chooses the layout: text starting with "4" gives 4, while an empty text,
    // a letter or a digit outside 1 to 5 falls back to layout 1.
    n.layout = d.modeloPapel.left(1).toInt();
    if (n.layout < 1 || n.layout > 5)
        n.layout = 1;
    n.itens = e.itensImpressao;
    n.pagamentos = e.pagamentosImpressao;
    n.nome = d.nome;
    n.cnpjCpf = d.cnpjCpf;
    n.endereco = d.endereco;
    n.numero = d.numero;
    n.bairro = d.bairro;
    n.cep = d.cep;
    n.municipio = d.municipio;
    n.estado = d.estado;
    n.fone = d.fone;
    n.inscricao = d.inscricao;
    n.emissao = d.emissao.toString(QStringLiteral("dd/MM/yyyy"));
    n.cfop = d.cfop;
    n.entrada = d.entrada();
    n.imprimirSaida = d.imprimirSaida;
    n.transportadora = d.transportadora.nome;
    n.placa = d.placa;
    n.ufPlaca = d.ufPlaca;
    n.endTransp = d.endTransp;
    n.cidTransp = d.cidTransp;
    n.tipoFrete = d.tipoFrete;
    n.qtdVolumes = d.qtdVolume;
    n.especie = d.especie;
    n.marca = d.marca;
    n.numeroVolumes = d.volume;
    n.pesoBruto = d.pesoBruto.format(u"##0.000") + QStringLiteral(" KG");
    n.pesoLiquido = d.pesoLiquido.format(u"##0.000") + QStringLiteral(" KG");
    // Splitting an empty string would give one empty line, which would push the operator's line
    // down by one.
    n.observacoes = d.obs.isEmpty() ? QStringList() : d.obs.split(QLatin1Char('\n'));
    n.operador = d.operador;
    // The seal of the issuing state comes first; the one in the window's data is used when that is
    // empty.
    n.numeroSelo = e.numeroSelo.isEmpty() ? d.numeroSelo : e.numeroSelo;
    n.reimitida = d.reimitida;
    n.bruto = d.bruto;
    n.desconto = d.desconto;
    n.liquido = d.liquido;
    n.ipi = d.ipi;
    n.frete = d.frete;
    n.despesas = d.despesas;
    n.NotaFiscalNumero = e.NotaFiscalNumero;
    n.bcICMS = e.impostos.bcICMS;
    n.TotalICMS = e.impostos.TotalICMS;
    n.AliquotaISS = e.AliquotaISS;
    n.ValorTotalISS = e.ValorTotalISS;
    n.parceladoCR = e.parceladoCR;
    n.parceladoCH = e.parceladoCH;
    n.parceladoCA = e.parceladoCA;
    // One moment for the whole printout, so the exit date and the footer date agree on every
    // sheet.
    n.agora = agora;
    // The amount in words is used by the bill of layout 4.
    n.extenso = ValorPorExtenso(d.liquido);
    const DataSet cf = c.select(QStringLiteral("select serieNF, irrf from configfinanc where codigofilial=:f"),
                                {{QStringLiteral("f"), filial}});
    if (!cf.isEmpty()) {
        n.serieNF = cf.field(0, QStringLiteral("serieNF")).asString();
        n.irrf = cf.field(0, QStringLiteral("irrf")).asCurrency();
    }
    // Number 0 stands for an invoice without a sales document, so no payment block is looked up.
    if (d.documento != 0) {
        const DataSet doc = c.select(QStringLiteral("select dpfinanceiro, nome from contdocs where documento=:d"),
                                     {{QStringLiteral("d"), d.documento}});
        // The block needs all three: the document exists, its dpfinanceiro is exactly "Venda", and
        // its customer name is not blank.
        n.blocoPagamento = !doc.isEmpty() && doc.field(0, QStringLiteral("dpfinanceiro")).asString() ==
                                                 QLatin1String("Venda") &&
                           !doc.field(0, QStringLiteral("nome")).asString().trimmed().isEmpty();
    }
    const DataSet emp = c.select(QStringLiteral("select endereco, bairro, cep, cidade, estado from filiais where "
                                                "codigofilial=:f"),
                                 {{QStringLiteral("f"), filial}});
    if (!emp.isEmpty()) {
        n.empEndereco = emp.field(0, QStringLiteral("endereco")).asString();
        n.empBairro = emp.field(0, QStringLiteral("bairro")).asString();
        n.empCep = emp.field(0, QStringLiteral("cep")).asString();
        n.empCidade = emp.field(0, QStringLiteral("cidade")).asString();
        n.empEstado = emp.field(0, QStringLiteral("estado")).asString();
    }
    // The second address is printed in the bill of layout 4; without a customer code it stays
    // empty.
    if (!d.codCliente.trimmed().isEmpty()) {
        const DataSet cli = c.select(QStringLiteral("select endereco2, cidade2 from clientes where codigo=:c"),
                                     {{QStringLiteral("c"), d.codCliente.trimmed()}});
        if (!cli.isEmpty()) {
            n.endereco2 = cli.field(0, QStringLiteral("endereco2")).asString();
            n.cidade2 = cli.field(0, QStringLiteral("cidade2")).asString();
        }
    }
    // Grouping lists each fiscal code once, and the join drops codes that have no row in
    // classefiscal. The two highest codes are kept, which matches the two lines that leis prints.
    const DataSet leis = c.select(QStringLiteral("select c.codigo, c.lei, v.codigofiscal from venda as v, classefiscal "
                                                 "as c where v.codigofiscal=c.codigo and v.notafiscal=:n group by "
                                                 "v.codigofiscal order by v.codigofiscal desc limit 2"),
                                  {{QStringLiteral("n"), e.NotaFiscalNumero}});
    for (int i = 0; i < leis.recordCount(); ++i)
        n.leis << leis.field(i, QStringLiteral("lei")).asString();
    return n;
}

// GREATEST keeps both counters from going back: with 120 stored, a seal of 118 leaves 120. A
// number that is not numeric converts to 0 and so does not raise the invoice counter.
void gravarSeloNota(Connection& c, const QString& filial, const QString& numero, qint64 selo)
{
    c.exec(QStringLiteral("update configfinanc set fatultnumnf=GREATEST(fatultnumnf, :n), "
                          "ultimoselonf=GREATEST(ultimoselonf, :s) where codigofilial=:f"),
           {{QStringLiteral("n"), numero.toLongLong()}, {QStringLiteral("s"), selo}, {QStringLiteral("f"), filial}});
}

} // namespace notas
