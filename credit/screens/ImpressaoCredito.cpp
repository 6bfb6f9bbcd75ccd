/*
 * Lays out the credit printouts line by line on text pages, or sends the statement straight to the
 * thermal printer, mostly from rows and totals the caller has already fetched. The usual path is
 * cabecalhoImpressao for the shared head data, then one of the report builders, then
 * mostrarImpressao. Each builder tracks its position in a running line number and breaks the page
 * by hand, so the line limits, the page heads and the restart lines have to agree. The statements
 * walk the instalments in the order given, and both the overdue cut and the item listing depend on
 * that order. The one piece of state kept between calls is the optional output function that
 * replaces the preview.
 */
#include "credit/screens/ImpressaoCredito.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "fiscal/ImpressoraTermica.h"
#include "platform/db/Connection.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ErroAplicacao.h"

namespace credito {

using report::TextReport;

namespace {

// Holds the replacement output in a function-local static, created on first use and handed out by
// reference, so that definirSaidaImpressao and mostrarImpressao work on the same object. Until one
// is set it is an empty function, which tests false.
std::function<void(const TextReport&)>& saidaImpressao()
{
    static std::function<void(const TextReport&)> s;
    return s;
}

// Tolerant read for the head fields: a missing column or a row past the end gives an empty string,
// so a customer set with no rows still prints its labels. The default row 0 suits the one-row
// customer set.
QString campo(const DataSet& ds, const char* nome, int r = 0)
{
    const QString n = QString::fromLatin1(nome);
    return ds.hasField(n) && r < ds.recordCount() ? ds.field(r, n).asString() : QString();
}

// Unlike campo and data, this does not check that the column exists; callers must pass a set that
// has it and a valid row.
Currency valor(const DataSet& ds, int r, const char* nome)
{
    return ds.field(r, QString::fromLatin1(nome)).asCurrency();
}

// A missing column or an invalid date prints as blank, so optional dates leave their column empty.
// The row itself is not checked and must exist.
QString data(const DataSet& ds, int r, const char* nome)
{
    if (!ds.hasField(QString::fromLatin1(nome)))
        return QString();
    const QDate d = ds.field(r, QString::fromLatin1(nome)).asDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Formats the moment stored in the head data instead of reading the clock again, so every page of
// one printout carries the same time.
QString agora(const CabecalhoImpressao& cab)
{
    return cab.agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

QString fimEndereco(const QString& bairro, const QString& cidade, const QString& estado)
{
    return bairro + QLatin1Char('-') + cidade + QLatin1Char('-') + estado;
}

// The per-instalment columns every statement prints.
struct Colunas {
    Currency valor, juros, total;
    int dias = 0;
};
// Shared by the four statements, so a change here alters all of them. The row must have
// valoratual, jurosacumulado, vrjuros and diasdecorrido.
Colunas colunas(const DataSet& p, int r)
{
    Colunas c;
    const Currency atual = valor(p, r, "valoratual");
    const Currency acumulado = valor(p, r, "jurosacumulado");
    // Interest already accumulated is taken out of the printed value and shown in the interest
    // column instead: valoratual 100.00, jurosacumulado 10.00 and vrjuros 5.00 print 90.00 as
    // value and 15.00 as interest.
    c.valor = atual - acumulado;
    c.juros = valor(p, r, "vrjuros") + acumulado;
    c.total = atual + valor(p, r, "vrjuros") + acumulado;
    c.dias = int(p.field(r, QStringLiteral("diasdecorrido")).asInteger());
    return c;
}

// With "Imprimir atrasados" the listing ends at the first instalment not overdue.
bool fimDosAtrasados(const ExtratoImpresso& e, int r)
{
    // This ends the loop instead of skipping a row, so overdue instalments must come first: days
    // 30, 12, 0, 5 print two rows and the last is never reached. The row must exist, which is why
    // the loops test the record count before calling this.
    return e.atrasados && e.parcelas.field(r, QStringLiteral("diasdecorrido")).asInteger() < 1;
}

// Goes through Currency only to reuse its mask formatting for a whole number of days; the mask
// sets how the number is padded.
QString dias(int d, QStringView mascara)
{
    return Currency::fromUnits(d).format(mascara);
}

void terminar(TextReport& r, const CabecalhoImpressao& cab, int linha)
{
    r.print(linha + cab.avancoLinhas, 1, QStringLiteral(" "));
    r.close();
}

void cabecalhoEmpresa(TextReport& r, const CabecalhoImpressao& cab)
{
    r.printCentered(2, 40, cab.empresa.fantasia, report::Bold);
    r.printCentered(3, 40, cab.empresa.endereco);
    r.printCentered(4, 40, fimEndereco(cab.empresa.bairro, cab.empresa.cidade, cab.empresa.estado));
    r.printCentered(5, 40, QStringLiteral("Fone:") + cab.empresa.telefone1);
    r.printCentered(7, 40, agora(cab) + QStringLiteral("    Op.: ") + cab.operador);
}

// The sale items of the instalment's document, once per document as the documents ascend.
void itensDaParcela(const ExtratoImpresso& e, TextReport& r, int& linha, int i, qint64& maior)
{
    const qint64 doc = e.parcelas.field(i, QStringLiteral("documento")).asInteger();
    // The test on i lets the first row through whatever its number, since maior has no meaning
    // yet. Documents 10, 10, 12 list items after the first and third rows; a lower number after a
    // higher one would get none. Both the flag and the callback are needed, as calling an empty
    // std::function throws.
    if (e.itens && e.itensDe && (i == 0 || doc > maior))
        ImpItens(r, linha, e.itensDe(doc));
    // Kept up to date even when items are not printed, so the mark depends on the rows alone.
    if (i == 0 || doc > maior)
        maior = doc;
}

} // namespace

CabecalhoImpressao cabecalhoImpressao()
{
    CabecalhoImpressao cab;
    const Sessao s = sessaoAtual();
    const Parametros p = parametrosAtuais();
    // The assignment happens inside the lambda, so a lookup that throws leaves cab.empresa default
    // constructed.
    ui::comErroMostrado([&] { cab.empresa = empresa(_dm().ConnecDm, s.filial); });
    cab.operador = s.operador;
    cab.filial = s.filial;
    cab.agora = relogio::agora();
    cab.titulo = glb_titulo + QStringLiteral(" - ") + glb_versao;
    // toInt gives 0 for an empty or non-numeric option, which means no extra feed.
    cab.avancoLinhas = p.ecf.texto(QStringLiteral("avancolinhas")).trimmed().toInt();
    // The two switches have opposite defaults: the print manager is used unless the option is
    // exactly N, while setup is off unless it is exactly S. An empty option therefore gives true
    // here and false for setup.
    cab.usaGerenciador = p.ecf.texto(QStringLiteral("usargerenciador")).trimmed() != QLatin1String("N");
    cab.setup = p.ecf.texto(QStringLiteral("setupimpressora")).trimmed() == QLatin1String("S");
    cab.modeloImpressora = p.ecf.texto(QStringLiteral("modeloimpressora")).trimmed();
    return cab;
}

// Takes the caller's line by reference and leaves it on the first free line after the items, on a
// new page if one was needed. An empty set leaves it unchanged.
void ImpItens(TextReport& r, int& linha, const DataSet& itens)
{
    for (int i = 0; i < itens.recordCount(); ++i) {
        if (linha > 60) {
            r.print(linha, 70, QStringLiteral("Continua..."), report::Bold | report::Italic);
            r.newPage();
            // The page head of the statement places its first line; below it the items go on.
            linha = std::max(2, r.line());
        }
        r.print(linha, 5,
                itens.field(i, QStringLiteral("codigo")).asString() + QStringLiteral(" - ") +
                    itens.field(i, QStringLiteral("produto")).asString().left(35),
                report::Condensed);
        r.print(linha, 30, itens.field(i, QStringLiteral("quantidade")).asString() + QStringLiteral(" X "),
                report::Condensed);
        r.printValue(linha, 34, QStringLiteral("#,##0.00"), valor(itens, i, "preco"), report::Condensed);
        r.printValue(linha, 42, QStringLiteral("#,##0.00"), valor(itens, i, "total"), report::Condensed);
        linha += 1;
    }
}

TextReport extratoExpandido(const ExtratoImpresso& e)
{
    TextReport r(80, 66);
    r.setTitle(QStringLiteral("Extrato de cliente"));
    const DataSet& c = e.cliente;
    // Registered before open so that it is in place when the first page starts. It reads e by
    // reference, so e has to stay alive while pages are being produced.
    r.setHeader([&](TextReport& t) {
        cabecalhoEmpresa(t, e.cab);
        QString titulo = e.atrasados ? QStringLiteral("E X T R A T O  - ATRASADOS") : QStringLiteral("E X T R A T O  ");
        if (e.debitoFilial)
            titulo += QStringLiteral(" ( FILIAL :") + e.cab.filial + QStringLiteral(" )");
        t.printCentered(8, 40, titulo, report::Bold);
        t.print(9, 1, QString(80, QLatin1Char('=')));
        t.print(10, 1, campo(c, "codigo") + QLatin1Char('-') + campo(c, "nome"));
        t.print(11, 1, QStringLiteral("apelido:") + campo(c, "apelido"));
        // The two numbers are joined without a separator; a customer with only one of them filled
        // in shows just that one.
        t.print(12, 1, QStringLiteral("CPF/CNPJ:") + campo(c, "cpf") + campo(c, "cnpj"), report::Condensed);
        t.print(13, 1, campo(c, "endereco") + QStringLiteral(" N.º ") + campo(c, "numero"));
        t.print(14, 1, fimEndereco(campo(c, "bairro"), campo(c, "cidade"), campo(c, "estado")));
        t.print(15, 1, QStringLiteral("Fone:") + campo(c, "telefone"));
        t.print(16, 1, QString(80, QLatin1Char('=')));
        t.print(17, 1, QStringLiteral("[Doc.]   [Par][ Compra ][Renegociação][Venc.][Dias] [ valor  ][ juros ] [ Total "));
        t.print(18, 1, QString(80, QLatin1Char('=')));
        // Tells ImpItens where to go on after it breaks a page, as it reads the position from the
        // report. It must match the 19 used for linha below; if the head gains a line, all of them
        // move together.
        t.setLine(19);
    });
    r.open();
    int linha = 19;
    qint64 maior = 0;
    const DataSet& p = e.parcelas;
    for (int i = 0; i < p.recordCount() && !fimDosAtrasados(e, i); ++i) {
        if (linha > 58) {
            r.print(linha + 1, 60, QStringLiteral("Continua ..."));
            r.newPage();
            linha = 19;
        }
        const Colunas k = colunas(p, i);
        r.print(linha, 1, p.field(i, QStringLiteral("documento")).asString());
        r.print(linha, 9, p.field(i, QStringLiteral("nrparcela")).asString());
        r.print(linha, 15, data(p, i, "datacompra"));
        // The renegotiation date is printed only for payment type RN; for other types the column
        // stays blank.
        if (p.field(i, QStringLiteral("tipopagamento")).asString() == QLatin1String("RN"))
            r.print(linha, 27, data(p, i, "datarenegociacao"));
        r.print(linha, 38, data(p, i, "vencimento"), report::Pitch12);
        r.print(linha, 47, dias(k.dias, u"0000"));
        r.printValue(linha, 53, QStringLiteral("#,##0.00"), k.valor);
        r.printValue(linha, 63, QStringLiteral("#,##0.00"), k.juros);
        r.printValue(linha, 73, QStringLiteral("#,##0.00"), k.total);
        linha += 1;
        itensDaParcela(e, r, linha, i, maior);
    }
    // Fixes the first line after the listing as the base of the closing block: a rule at n, the
    // five totals at n + 1 to n + 5, a rule at n + 6 and the notice at n + 7.
    const int n = linha;
    const Totais& t = e.totais;
    r.print(n, 2, QString(79, QLatin1Char('-')));
    const std::pair<QString, Currency> totais[] = {
        {QStringLiteral("TOTAL DO DÉBITO............"), t.debitos},
        {QStringLiteral("TOTAL ATRASADO............."), t.atraso},
        {QStringLiteral("ATRASADO + JUROS..........."), t.atrasoJuros()},
        {QStringLiteral("JUROS ACUMULADOS..........."), t.juros},
        {QStringLiteral("DÉBITO TOTAL CORRIGIDO.........."), t.corrigido()}};
    for (int i = 0; i < 5; ++i) {
        r.print(n + 1 + i, 20, totais[i].first);
        r.printValue(n + 1 + i, 70, QStringLiteral("#,##0.00"), totais[i].second);
    }
    r.print(n + 6, 2, QString(79, QLatin1Char('-')));
    r.printCentered(n + 7, 40, QStringLiteral("***  DOCUMENTO SEM VALOR FISCAL  ***"));
    linha = n + 8;
    // Tests whether an observation was supplied, not whether it has text: an empty list still
    // prints the heading and leaves a blank line.
    if (e.observacao) {
        r.print(linha++, 2, QStringLiteral("*** Observação do cliente *** "), report::Condensed);
        for (const QString& l : *e.observacao)
            r.print(linha++, 2, l, report::Condensed);
        linha += 1;
    }
    terminar(r, e.cab, linha);
    return r;
}

// Variant of the expanded statement that lists only instalments carrying a bloquete number. Its
// closing total is summed from the rows it prints, and e.totais is not used. The head is one line
// shorter from the title rule down, so rows start at 17 here instead of 19.
TextReport extratoBoleto(const ExtratoImpresso& e)
{
    TextReport r(80, 66);
    r.setTitle(QStringLiteral("Extrato de cliente"));
    const DataSet& c = e.cliente;
    r.setHeader([&](TextReport& t) {
        cabecalhoEmpresa(t, e.cab);
        t.printCentered(8, 40,
                        e.atrasados ? QStringLiteral("E X T R AT O   D E  C L I E N T E - ATRASADOS")
                                    : QStringLiteral("E X T R AT O    D E    C L I E N T E"),
                        report::Bold);
        t.print(9, 1, QString(80, QLatin1Char('=')));
        t.print(10, 1, campo(c, "codigo") + QLatin1Char('-') + campo(c, "nome"));
        t.print(11, 1, QStringLiteral("CPF/CNPJ:") + campo(c, "cpf") + campo(c, "cnpj"));
        t.print(12, 1, campo(c, "endereco") + QStringLiteral(" N.º ") + campo(c, "numero"));
        t.print(13, 1, fimEndereco(campo(c, "bairro"), campo(c, "cidade"), campo(c, "estado")));
        t.print(14, 1, QStringLiteral("Fone:") + campo(c, "telefone"));
        t.print(15, 1, QString(80, QLatin1Char('=')));
        t.print(16, 1, QStringLiteral("[Doc.  ][Parc][ Compra ][Bloquete ][Venc.  ][Dias] [ valor  ][ juros ] [ Total ]"));
        // Must equal the starting value of linha and the restart value after a page break, since
        // ImpItens continues from this position.
        t.setLine(17);
    });
    r.open();
    int linha = 17;
    qint64 maior = 0;
    Currency soma;
    const DataSet& p = e.parcelas;
    for (int i = 0; i < p.recordCount() && !fimDosAtrasados(e, i); ++i) {
        if (linha > 58) {
            r.print(linha + 1, 60, QStringLiteral("Continua ..."));
            r.newPage();
            linha = 17;
        }
        const QString bloquete = p.field(i, QStringLiteral("bloquete")).asString();
        // Trimmed first, so a number made only of spaces counts as absent. Such a row takes no
        // line of its own and adds nothing to soma.
        if (!bloquete.trimmed().isEmpty()) {
            const Colunas k = colunas(p, i);
            r.print(linha, 1, p.field(i, QStringLiteral("documento")).asString());
            r.print(linha, 10, p.field(i, QStringLiteral("nrparcela")).asString());
            r.print(linha, 15, data(p, i, "datacompra"));
            r.print(linha, 27, bloquete);
            r.print(linha, 36, data(p, i, "vencimento"), report::Pitch12);
            r.print(linha, 47, dias(k.dias, u"0000"));
            r.printValue(linha, 53, QStringLiteral("#,##0.00"), k.valor);
            r.printValue(linha, 63, QStringLiteral("#,##0.00"), k.juros);
            r.printValue(linha, 73, QStringLiteral("#,##0.00"), k.total);
            linha += 1;
            soma += k.total;
        }
        itensDaParcela(e, r, linha, i, maior);
    }
    r.print(linha, 2, QString(79, QLatin1Char('-')));
    r.print(linha + 1, 1, QStringLiteral("***  DOCUMENTO SEM VALOR FISCAL  ***"), report::Condensed);
    r.print(linha + 1, 40, QStringLiteral("TOTAL ............"));
    r.printValue(linha + 1, 73, QStringLiteral("#,##0.00"), soma);
    terminar(r, e.cab, linha + 2);
    return r;
}

TextReport extratoReduzido(const ExtratoImpresso& e)
{
    const DataSet& p = e.parcelas;
    // One continuous strip: as long as its lines, never a page break.
    TextReport r(55, 14 + p.recordCount() + 8 + std::max(0, e.cab.avancoLinhas));
    r.setTitle(QStringLiteral("Extrato de cliente"));
    const DataSet& c = e.cliente;
    r.open();
    r.printCentered(1, 28, e.cab.empresa.fantasia, report::Bold | report::Condensed);
    r.printCentered(2, 28, e.cab.empresa.endereco, report::Condensed);
    r.printCentered(3, 28, fimEndereco(e.cab.empresa.bairro, e.cab.empresa.cidade, e.cab.empresa.estado),
                    report::Condensed);
    r.printCentered(4, 28, QStringLiteral("Fone:") + e.cab.empresa.telefone1, report::Condensed);
    r.printCentered(5, 28, agora(e.cab) + QStringLiteral("    Op.: ") + e.cab.operador);
    r.printCentered(6, 28,
                    e.atrasados ? QStringLiteral("E X T R AT O    D E    C L I E N T E - atrasados")
                                : QStringLiteral("E X T R AT O    D E    C L I E N T E "),
                    report::Bold);
    r.print(7, 2, QString(51, QLatin1Char('-')));
    r.print(8, 1, campo(c, "codigo") + QLatin1Char('-') + campo(c, "nome"), report::Condensed);
    r.print(9, 1, QStringLiteral("CPF/CNPJ:") + campo(c, "cpf") + campo(c, "cnpj"), report::Condensed);
    r.print(10, 1, campo(c, "endereco") + QStringLiteral(" N.º ") + campo(c, "numero"), report::Condensed);
    r.print(11, 1, fimEndereco(campo(c, "bairro"), campo(c, "cidade"), campo(c, "estado")), report::Condensed);
    r.print(12, 1, QStringLiteral("Fone:") + campo(c, "telefone"), report::Condensed);
    r.print(13, 2, QString(51, QLatin1Char('-')));
    r.print(14, 1, QStringLiteral("Doc.    Parc.  Vencimento   valor dias jur.     Total"));
    int linha = 15;
    // The line advances together with the row, so when the loop stops, at the end or at the
    // overdue cut, linha is the first free line and the rule goes there.
    for (int i = 0; i < p.recordCount() && !fimDosAtrasados(e, i); ++i, ++linha) {
        const Colunas k = colunas(p, i);
        r.print(linha, 1, p.field(i, QStringLiteral("documento")).asString());
        r.print(linha, 9, p.field(i, QStringLiteral("nrparcela")).asString());
        r.print(linha, 15, data(p, i, "vencimento"));
        r.printValue(linha, 25, QStringLiteral("#,##0.00"), k.valor);
        r.print(linha, 34, dias(k.dias, u"##00"));
        r.printValue(linha, 38, QStringLiteral("##0.00"), k.juros);
        r.printValue(linha, 46, QStringLiteral("#,##0.00"), k.total);
    }
    const Totais& t = e.totais;
    r.print(linha, 2, QString(51, QLatin1Char('-')));
    const std::pair<QString, Currency> totais[] = {{QStringLiteral("TOTAL  DO DÉBITO ...."), t.debitos},
                                                   {QStringLiteral("TOTAL ATRASADO......."), t.atraso},
                                                   {QStringLiteral("ATRASADO + JUROS....."), t.atrasoJuros()},
                                                   {QStringLiteral("TOTAL DOS JUROS......"), t.juros},
                                                   {QStringLiteral("DÉBITO TOTAL CORRIGIDO......"), t.corrigido()}};
    for (int i = 0; i < 5; ++i) {
        r.print(linha + 1 + i, 1, totais[i].first);
        r.printValue(linha + 1 + i, 46, QStringLiteral("#,##0.00"), totais[i].second);
    }
    terminar(r, e.cab, linha + 6);
    return r;
}

// Sends the statement to the printer piece by piece instead of building a report, so there is no
// preview, no page break and no use of avancoLinhas. Order of calls is order on paper, and each
// piece must bring its own line end.
void extratoTermico(const ExtratoImpresso& e)
{
    using fiscal::termica::imprimirTexto;
    const QString crlf = QStringLiteral("\r\n");
    const auto v = [](Currency c) { return c.format(u"##,##0.00"); };
    const CabecalhoImpressao& cab = e.cab;
    const DataSet& c = e.cliente;
    imprimirTexto(cab.empresa.fantasia + crlf, 2, false, true, false, true);
    imprimirTexto(cab.empresa.endereco + crlf + fimEndereco(cab.empresa.bairro, cab.empresa.cidade, cab.empresa.estado) +
                      crlf + QStringLiteral("Fone : ") + cab.empresa.telefone1 + crlf + agora(cab) +
                      QStringLiteral("    Op.: ") + cab.operador + crlf + crlf,
                  1, false, false, false, false);
    imprimirTexto((e.atrasados ? QStringLiteral("    E X T R A T O    D E    C L I E N T E - atrasados")
                               : QStringLiteral("    E X T R A T O    D E    C L I E N T E")) +
                      crlf,
                  2, false, false, false, true);
    // Already ends with the line break, so it is sent as it is.
    const QString traco = QString(46, QLatin1Char('-')) + crlf;
    imprimirTexto(traco, 2, false, true, false, true);
    imprimirTexto(campo(c, "codigo") + QLatin1Char('-') + campo(c, "nome") + crlf, 1, false, true, false, false);
    imprimirTexto(QStringLiteral("CPF/CNPJ:") + campo(c, "cpf") + campo(c, "cnpj") + crlf, 1, false, true, false, false);
    imprimirTexto(campo(c, "endereco") + QStringLiteral(" N.º ") + campo(c, "numero") + crlf, 1, false, true, false, false);
    imprimirTexto(fimEndereco(campo(c, "bairro"), campo(c, "cidade"), campo(c, "estado")) + crlf, 1, false, true, false,
                  false);
    imprimirTexto(QStringLiteral("Fone:") + campo(c, "telefone") + crlf, 1, false, true, false, true);
    imprimirTexto(traco, 2, false, true, false, true);
    imprimirTexto(QStringLiteral("Doc.   Parc.  Venc.  valor dias jur.     Total") + crlf, 2, false, false, false, false);
    const DataSet& p = e.parcelas;
    for (int i = 0; i < p.recordCount() && !fimDosAtrasados(e, i); ++i) {
        const Colunas k = colunas(p, i);
        // The whole row goes out as one string with fixed gaps between the fields, not at fixed
        // columns as in the text reports.
        imprimirTexto(p.field(i, QStringLiteral("documento")).asString() + QStringLiteral("  ") +
                          p.field(i, QStringLiteral("nrparcela")).asString() + QStringLiteral("     ") +
                          data(p, i, "vencimento") + QStringLiteral("  ") + v(k.valor) + QStringLiteral("     ") +
                          dias(k.dias, u"##00") + QStringLiteral("      ") + v(k.juros) + QStringLiteral("      ") +
                          v(k.total) + crlf,
                      1, false, false, false, false);
    }
    imprimirTexto(traco, 2, false, false, false, true);
    const Totais& t = e.totais;
    for (const auto& [rotulo, valorTotal] :
         std::vector<std::pair<QString, Currency>>{{QStringLiteral("TOTAL  DO DÉBITO ...."), t.debitos},
                                                   {QStringLiteral("TOTAL ATRASADO......."), t.atraso},
                                                   {QStringLiteral("ATRASADO + JUROS....."), t.atrasoJuros()},
                                                   {QStringLiteral("TOTAL DOS JUROS......"), t.juros},
                                                   {QStringLiteral("DÉBITO TOTAL CORRIGIDO......"), t.corrigido()}})
        imprimirTexto(rotulo + v(valorTotal) + crlf, 2, false, false, false, true);
    // Comes last, after the totals, because it ends the strip.
    fiscal::termica::cortarPapel();
}

// Prints the receipts in the order of lista and the totals exactly as given in t; nothing is
// summed here, so the caller must compute both from the same selection.
TextReport relatorioContasPagas(const CabecalhoImpressao& cab, const QString& cliente, const DataSet& lista,
                                const TotaisRecebidos& t)
{
    TextReport r(80, 66);
    r.setTitle(QStringLiteral("Documentos Pagos"));
    // Declared before the head callback, which captures it by reference and resets it.
    int linha = 7;
    r.setHeader([&](TextReport& p) {
        p.print(1, 1, cab.empresa.fantasia, report::Bold | report::Expanded);
        p.print(2, 1, QStringLiteral("Contas pagas "), report::Bold | report::Expanded);
        p.printRight(2, 80, QStringLiteral("Data/hora:  ") + cab.agora.toString(QStringLiteral("dd/MM/yyyy")) +
                                QStringLiteral(" - ") + cab.agora.toString(QStringLiteral("hh:mm:ss")));
        p.print(3, 1, QStringLiteral("Cliente: ") + cliente);
        p.printRight(3, 80, QStringLiteral("Op.:") + cab.operador);
        p.print(4, 1, QString(80, QLatin1Char('=')));
        p.print(5, 1, QStringLiteral("[ DOC.  ][ VALOR BRUTO  ]  [ DATA      ] [DESCONTO]  [ VALOR LIQ.]"), report::Pitch12);
        p.print(6, 1, QString(80, QLatin1Char('=')));
        // Drawing the head puts the row position back to the first line below it. The page break
        // relies on this and does not reset linha itself.
        linha = 7;
    });
    r.open();
    const auto quebra = [&] {
        r.print(linha + 2, 60, QStringLiteral("Continua ..."));
        r.newPage();
    };
    for (int i = 0; i < lista.recordCount(); ++i) {
        if (linha > 59)
            quebra();
        r.print(linha, 2, lista.field(i, QStringLiteral("documento")).asString());
        r.printValue(linha, 10, QStringLiteral("#,##0.00"), valor(lista, i, "totalbruto"));
        r.print(linha, 25, data(lista, i, "data"));
        r.printValue(linha, 35, QStringLiteral("#,##0.00"), valor(lista, i, "desconto"));
        r.printValue(linha, 45, QStringLiteral("#,##0.00"), valor(lista, i, "total"));
        linha += 1;
    }
    if (linha > 55)
        quebra();
    r.print(linha, 2, QString(75, QLatin1Char('-')));
    const std::pair<QString, Currency> totais[] = {{QStringLiteral("Total bruto :"), t.bruto},
                                                   {QStringLiteral("Desconto:"), t.desconto},
                                                   {QStringLiteral("Valor Recebido :"), t.liquido}};
    for (int i = 0; i < 3; ++i) {
        r.print(linha + 1 + i, 1, totais[i].first);
        r.printValue(linha + 1 + i, 20, QStringLiteral("R$#,##0.00"), totais[i].second);
    }
    terminar(r, cab, linha + 4);
    return r;
}

// Lists paid instalments with a numbered footer on each page. The period text and the three totals
// are printed as received and are not derived from the rows.
TextReport relatorioDocumentosPagos(const CabecalhoImpressao& cab, const QString& cliente, const QString& periodo,
                                    const DataSet& p, Currency pago, Currency renegociado, Currency perdoado)
{
    TextReport r(80, 66);
    r.setTitle(QStringLiteral("Documentos Pagos"));
    int linha = 8;
    r.setHeader([&](TextReport& t) {
        t.print(1, 1, cab.empresa.fantasia, report::Bold | report::Expanded);
        t.print(2, 1, QStringLiteral("Documentos pagos"), report::Bold);
        t.printRight(2, 80,
                     QStringLiteral("Data/hora:  ") + cab.agora.toString(QStringLiteral("dd/MM/yyyy")) +
                         QStringLiteral(" - ") + cab.agora.toString(QStringLiteral("hh:mm:ss")),
                     report::Condensed);
        t.print(3, 1, QStringLiteral("Cliente: ") + cliente);
        t.printRight(3, 80, QStringLiteral("Op.:") + cab.operador);
        t.print(4, 1, QStringLiteral("Período: ") + periodo);
        t.print(5, 1, QString(80, QLatin1Char('=')));
        t.print(6, 1,
                QStringLiteral("[ DOC. ][ VALOR  ][COMPRA     ][PARC.][ VENCIMENTO ][PAGAMENTO][ TOTAL    ][ VLR. "
                               "PAGO ] [Dias]"),
                report::Pitch12);
        t.print(7, 1, QString(80, QLatin1Char('=')));
        // Resets the row position for each new page, as quebra leaves linha alone.
        linha = 8;
    });
    r.setFooter([&](TextReport& t) {
        t.print(63, 1, QString(80, QLatin1Char('=')));
        // The page number is padded with zeros to three digits: page 7 prints as 007.
        t.printRight(64, 80, QStringLiteral("Página: ") + QStringLiteral("%1").arg(t.page(), 3, 10, QLatin1Char('0')));
        t.print(64, 1, cab.titulo, report::Condensed);
    });
    r.open();
    const auto quebra = [&] {
        r.print(linha + 2, 60, QStringLiteral("Continua ..."));
        r.newPage();
    };
    const unsigned e12 = report::Pitch12;
    for (int i = 0; i < p.recordCount(); ++i) {
        if (linha > 59)
            quebra();
        r.print(linha, 2, p.field(i, QStringLiteral("documento")).asString(), e12);
        r.printValue(linha, 8, QStringLiteral("#,##0.00"), valor(p, i, "valor"), e12);
        r.print(linha, 16, data(p, i, "datacompra"), e12);
        r.print(linha, 28, p.field(i, QStringLiteral("nrparcela")).asString(), e12);
        r.print(linha, 35, data(p, i, "vencimento"), e12);
        r.print(linha, 45, data(p, i, "datapagamento"), e12);
        r.printValue(linha, 56, QStringLiteral("#,##0.00"), valor(p, i, "porconta"), e12);
        r.printValue(linha, 66, QStringLiteral("#,##0.00"), valor(p, i, "valorrecebido"), e12);
        r.printRight(linha, 78, p.field(i, QStringLiteral("diasdecorrido")).asString(), e12);
        linha += 1;
    }
    if (linha > 55)
        quebra();
    r.print(linha, 1, QStringLiteral("-----------------------------------------------------------------------fim"));
    const std::pair<QString, Currency> totais[] = {{QStringLiteral("Total pago :"), pago},
                                                   {QStringLiteral("Total renegociado:"), renegociado},
                                                   {QStringLiteral("Total perdoado :"), perdoado}};
    for (int i = 0; i < 3; ++i) {
        r.printRight(linha + 1 + i, 60, totais[i].first, e12);
        r.printValue(linha + 1 + i, 69, QStringLiteral("R$#,##0.00"), totais[i].second);
    }
    // Closed directly, without the extra line feed the other text reports add through terminar.
    r.close();
    return r;
}

// A replacement output, when set, receives the report and the preview is skipped; the print
// options and the window title are then not used.
void mostrarImpressao(const TextReport& r, const CabecalhoImpressao& cab, const QString& titulo)
{
    if (saidaImpressao()) {
        saidaImpressao()(r);
        return;
    }
    report::PrintOptions o;
    o.usePrintManager = cab.usaGerenciador;
    report::PreviewWindow::preview(r.document(), o, titulo);
}

void definirSaidaImpressao(std::function<void(const TextReport&)> saida)
{
    // Replaces the previous output for all later printouts in the process, so whoever sets one has
    // to clear it again.
    saidaImpressao() = std::move(saida);
}

// Picks the table from the document's row in contdocs, then reads the items from it. A document
// with no row there is looked up in venda. The table name comes from the three literals below,
// while the number is passed as a bound parameter.
DataSet itensDocumento(Connection& c, qint64 documento, QDate dataTrabalho)
{
    const DataSet doc = c.select(QStringLiteral("select data, estornado from contdocs where documento = :d limit 1"),
                                 {{QStringLiteral("d"), documento}});
    QString tabela = QStringLiteral("venda");
    // Any date other than the working date selects the archive, so the caller must pass the
    // working date and not simply the calendar day.
    if (doc.recordCount() > 0 && doc.field(0, QStringLiteral("data")).asDate() != dataTrabalho)
        tabela = QStringLiteral("vendaarquivo");
    // Tested after the date so that it wins: a reversed document is read from vendaexclusao
    // whether it was sold on the working date or earlier.
    if (doc.recordCount() > 0 && doc.field(0, QStringLiteral("estornado")).asString() == QLatin1String("S"))
        tabela = QStringLiteral("vendaexclusao");
    return c.select(QStringLiteral("select codigo, produto, quantidade, preco, total from ") + tabela +
                        QStringLiteral(" where documento = :d order by inc"),
                    {{QStringLiteral("d"), documento}});
}

} // namespace credito
