/*
 * Prints the receipt of a credit payment in one of several layouts, from a ReciboCredito already
 * filled in with the company, the customer, the instalments, the payments and the totals. Three
 * layouts build a text report and return it still open; imprimirLayout then ends it and sends it
 * to the preview, to a replaceable output or to the printer. The fourth writes straight to the
 * thermal printer, and a separate function sends the receipt as a management report to the fiscal
 * printer. The replaceable output is shared by the whole process and stays set until it is
 * replaced.
 */
#include "credit/screens/ReciboCredito.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "credit/screens/T_frmcrdextrato.h"
#include "fiscal/ImpressoraTermica.h"
#include "fiscal/NaoFiscal.h"
#include "fiscal/Servicos.h"
#include "platform/files/Paths.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

namespace credito {

namespace {

using report::TextReport;

constexpr unsigned Comp17 = report::Condensed;
constexpr unsigned Comp20 = report::Pitch20;
constexpr unsigned Normal10 = report::Pitch10;

// The holder is created on first use and shared by definirSaidaRecibo, which fills it, and
// imprimirLayout, which tests and calls it. While empty, it leaves direct printing to the report
// library.
SaidaRecibo& saida()
{
    static SaidaRecibo s;
    return s;
}

QString moeda(Currency v, const char* mask)
{
    return v.format(QString::fromLatin1(mask));
}

QString campo(const DataSet& ds, int i, const char* nome)
{
    const QString n = QString::fromLatin1(nome);
    const auto f = ds.field(i, n);
    const QDate d = f.asDate();
    // Only these two columns are written as dates. If their value is not a valid date, they fall
    // through to the plain text like the other columns.
    if (d.isValid() && (n == QLatin1String("vencimento") || n == QLatin1String("datacompra")))
        return d.toString(u"dd/MM/yyyy");
    return f.asString();
}

void centro(TextReport& r, int linha, int coluna, const QString& texto, unsigned estilo = report::Normal)
{
    // coluna is the middle of the text, not its start: 15 characters around column 28 begin at 28
    // - 7 = 21. A text too long for that begins at column 1. The style's narrower or wider pitch
    // is not taken into account.
    r.print(linha, std::max(1, coluna - int(texto.size()) / 2), texto, estilo);
}

// Before an instalment or payment row: past line 60 the page goes on on the next one.
void quebra(TextReport& r, bool ativa)
{
    // With ativa false the rows run on without a break, however many there are.
    if (!ativa || r.line() <= 60)
        return;
    r.print(r.line() + 1, 30, QStringLiteral("CONTINUA ....."));
    r.newPage();
    r.setLine(2);
}

QString agoraTexto(const ReciboCredito& rc)
{
    return rc.agora.toString(u"dd/MM/yyyy hh:mm:ss");
}

QString cabecalhoPagamentos()
{
    return QStringLiteral("  PARCELA    TIPO       VENCIMENTO            VALOR R$");
}

QString fimDaEmpresa(const ReciboCredito& rc)
{
    return rc.empresa.bairro + QLatin1Char('-') + rc.empresa.cidade + QLatin1Char('-') + rc.empresa.estado;
}

// Prints one report line per line of the note and leaves the cursor below the last. A note with
// only blanks takes no space, but an empty line inside a written note still uses one. Centred,
// coluna is the middle of the text; otherwise it is the left edge.
void observacao(TextReport& r, const ReciboCredito& rc, int coluna, bool centrada)
{
    if (rc.observacao.trimmed().isEmpty())
        return;
    // The trim of each piece also drops the carriage return left when the note's lines end in CR
    // LF.
    for (const QString& l : rc.observacao.split(QLatin1Char('\n'))) {
        if (centrada)
            centro(r, r.line(), coluna, l.trimmed(), Comp20);
        else
            r.print(r.line(), coluna, l.trimmed(), Comp17);
        r.nextLine();
    }
}

// Ends a report that a layout returned open: moves down avanco lines, prints a lone space at the
// line reached and closes. Nothing more may be printed on the report afterwards.
void terminar(TextReport& r, int avanco)
{
    r.nextLine(avanco);
    r.print(r.line(), 1, QStringLiteral(" "));
    r.close();
}

} // namespace

// Replaces the earlier output; passing an empty one brings back the normal printing. It takes
// effect only for direct printing, since the preview is decided first.
void definirSaidaRecibo(SaidaRecibo s)
{
    saida() = std::move(s);
}

// A 55-column receipt with the till's copy, when asked for, below the customer's. The three
// lambdas print the blocks that both copies share and work from the report's current line, so
// their order is the order on paper. The report is returned open, for the caller to end.
report::TextReport recibo01(const ReciboCredito& rc, bool quebraPagina)
{
    TextReport r(55, 66);
    r.setTitle(QStringLiteral("Recibo"));
    r.open();
    const QString sep(53, QLatin1Char('-'));
    centro(r, 2, 28, rc.empresa.fantasia);
    centro(r, 3, 28, rc.empresa.endereco);
    centro(r, 4, 28, fimDaEmpresa(rc));
    centro(r, 5, 28, QStringLiteral("Fone:") + rc.empresa.telefone1);
    centro(r, 7, 28, agoraTexto(rc) + QStringLiteral("    Op.: ") + rc.operador);
    centro(r, 8, 28, QStringLiteral("Doc....: ") + QString::number(rc.doc));
    centro(r, 10, 30, QStringLiteral("RECIBO.....:R$") + moeda(rc.pago, "##0.00"));
    centro(r, 12, 28, QStringLiteral("Valor recebido referente a situacao dos"));
    centro(r, 13, 28, QStringLiteral("títulos relacionado abaixo, do nosso cliente:"));
    r.print(15, 2, QStringLiteral("Cód. Cliente:") + QString::number(rc.cliente));
    r.print(16, 2, rc.nome);
    r.print(18, 2, sep);
    const QString cabParcelas = QStringLiteral("DOC.    PARC.    VENC.      VLR.DOC.   VLR.PAGO  REST.");
    r.print(19, 1, cabParcelas);
    r.setLine(20);
    // Starts at the current line and leaves the cursor below the last row. Without instalments it
    // prints nothing and the totals follow the column titles directly.
    auto parcelas = [&](bool comQuebra) {
        const DataSet& p = rc.parcelas;
        for (int i = 0; i < p.recordCount(); ++i) {
            quebra(r, comQuebra);
            const int l = r.line();
            r.print(l, 1, campo(p, i, "documento"));
            r.print(l, 10, campo(p, i, "nrparcela"));
            r.print(l, 18, campo(p, i, "vencimento"));
            r.printValue(l, 28, QStringLiteral("#,##0.00"), p.field(i, QStringLiteral("valor")).asCurrency());
            r.printValue(l, 38, QStringLiteral("#,##0.00"), p.field(i, QStringLiteral("vrultpagamento")).asCurrency());
            r.printValue(l, 46, QStringLiteral("#,##0.00"), p.field(i, QStringLiteral("valoratual")).asCurrency());
            r.nextLine();
        }
    };
    // Takes eight lines' worth of layout from one starting point: a rule at l, four values at l +
    // 1 to l + 4, a rule at l + 5, and the cursor left at l + 6 for what follows.
    auto totais = [&](int colunaValor) {
        r.print(r.line(), 2, sep);
        const int l = r.line();
        r.print(l + 1, 1, QStringLiteral("VALOR BRUTO..............R$"));
        r.printValue(l + 1, colunaValor, QStringLiteral("#,##0.00"), rc.bruto());
        r.print(l + 2, 1, QStringLiteral("(*)JUROS.................R$"));
        r.printValue(l + 2, colunaValor, QStringLiteral("#,##0.00"), rc.juros);
        r.print(l + 3, 1, QStringLiteral("(-)DESCONTOS CONCEDIDOS..R$"));
        r.printValue(l + 3, colunaValor, QStringLiteral("#,##0.00"), rc.desconto);
        r.print(l + 4, 1, QStringLiteral("VALOR PAGO....R$"));
        // In the customer's copy the other values stand at column 46 and the amount paid at 34,
        // the column of the remaining balance below it. The till's copy passes 42 and keeps the
        // four values together.
        r.printValue(l + 4, colunaValor == 46 ? 34 : colunaValor, QStringLiteral("#,##0.00"), rc.pago);
        r.print(l + 5, 2, sep);
        r.setLine(l + 6);
    };
    Currency recebido;
    // somar tells whether the rows add to recebido. Only the first pass does, so printing the same
    // payments again for the till leaves the sum as it was.
    auto pagamentos = [&](bool comQuebra, bool somar) {
        const DataSet& p = rc.pagamentos;
        for (int i = 0; i < p.recordCount(); ++i) {
            quebra(r, comQuebra);
            const int l = r.line();
            r.print(l, 5, campo(p, i, "nrparcela"));
            r.print(l, 15, campo(p, i, "tipopagamento"));
            r.print(l, 25, campo(p, i, "vencimento"));
            r.printValue(l, 46, QStringLiteral("#,##0.00"), p.field(i, QStringLiteral("valor")).asCurrency());
            if (somar)
                recebido += p.field(i, QStringLiteral("valor")).asCurrency();
            r.nextLine();
        }
    };
    parcelas(quebraPagina);
    totais(46);
    const int l = r.line();
    r.print(l, 1, QStringLiteral("SALDO RESTANTE : "));
    // The presence of the balance is tested, not its value: a balance of zero is printed as 0,00
    // or its local form, while an absent one prints the reprint notice.
    if (rc.restante)
        r.printValue(l, 34, QStringLiteral("#,##0.00"), *rc.restante, Normal10);
    else
        r.print(l, 34, QStringLiteral("REIMPRESSO !!!!"));
    r.print(l + 1, 1, cabecalhoPagamentos());
    r.setLine(l + 2);
    pagamentos(quebraPagina, true);
    // This has to follow the payments pass, which fills recebido. Payments of 50.00 and 30.00
    // against 72.50 paid give 7.50 of change; a zero or negative difference prints no line.
    const Currency troco = recebido - rc.pago;
    if (troco > Currency()) {
        r.print(r.line(), 5, QStringLiteral("Troco/Haver : R$") + moeda(troco, "##00.00"));
        r.nextLine();
    }
    observacao(r, rc, 30, true);
    if (rc.reciboCaixa) {
        // The till's heading is placed relative to the line where the customer's copy ended, and
        // the cursor then goes to m + 11, just below the rule, for the rows.
        const int m = r.line();
        centro(r, m + 1, 30, QStringLiteral("R E C I B O   D O   C A I X A "), report::Bold | Normal10);
        centro(r, m + 2, 28, QStringLiteral("Data/ Hora :") + agoraTexto(rc));
        centro(r, m + 3, 28, QStringLiteral("Documento....: ") + QString::number(rc.doc));
        centro(r, m + 4, 28, QStringLiteral(" Op.: ") + rc.operador);
        centro(r, m + 6, 28, QString::number(rc.cliente) + QLatin1Char('-') + rc.nome, Comp17);
        r.print(m + 8, 2, sep);
        r.print(m + 9, 1, cabParcelas);
        r.print(m + 10, 2, sep);
        r.setLine(m + 11);
        // The till's copy prints its rows without page breaks, whatever quebraPagina says.
        parcelas(false);
        totais(42);
        r.print(r.line(), 1, cabecalhoPagamentos());
        r.nextLine();
        pagamentos(false, false);
    }
    return r;
}

// An 80-column receipt with the two copies side by side: the customer's from column 1 and, when
// asked for, the till's from column 40. Both share the same lines, so one cursor and one page
// break serve the two. The report is returned open.
report::TextReport recibo02(const ReciboCredito& rc)
{
    TextReport r(80, 66);
    r.setTitle(QStringLiteral("Recibo"));
    r.open();
    const bool caixa = rc.reciboCaixa;
    const QString sep(33, QLatin1Char('-'));
    // Prints a text that is equal in both copies; texts or positions that differ are printed one
    // by one outside it.
    auto dois = [&](int linha, const QString& texto, unsigned estilo) {
        r.print(linha, 1, texto, estilo);
        if (caixa)
            r.print(linha, 40, texto, estilo);
    };
    dois(2, rc.empresa.fantasia, report::Bold);
    dois(3, rc.empresa.endereco, Comp17);
    dois(4, fimDaEmpresa(rc), Comp17);
    dois(5, QStringLiteral("Fone:") + rc.empresa.telefone1, Comp17);
    dois(7, agoraTexto(rc) + QStringLiteral("    Op.: ") + rc.operador, Comp17);
    dois(8, QStringLiteral("documento....: ") + QString::number(rc.doc), Comp17);
    r.print(10, 1, QStringLiteral("R E C I B O.....: R$") + moeda(rc.pago, "###.00"), report::Bold | Normal10);
    if (caixa)
        r.print(10, 40, QStringLiteral("RECIBO DO CAIXA... R$") + moeda(rc.pago, "###.00"), report::Bold | Normal10);
    dois(12, QStringLiteral("Valor recebido referente a situacao dos"), Comp17);
    dois(13, QStringLiteral("títulos relacionado abaixo, do nosso cliente:"), Comp17);
    r.print(15, 1, QStringLiteral("Cod. Cliente: ") + QString::number(rc.cliente));
    r.print(16, 1, rc.nome);
    const QString cab = QStringLiteral("DOC.    PARC.    VENC.      VLR.DOC.   VLR.PAGO  RESTANTE");
    if (caixa) {
        r.print(15, 40, QString::number(rc.cliente) + QLatin1Char('-') + rc.nome, Comp17);
        r.print(17, 40, cab, Comp17);
    }
    r.print(18, 1, cab, Comp17);
    r.setLine(19);
    const DataSet& p = rc.parcelas;
    for (int i = 0; i < p.recordCount(); ++i) {
        quebra(r, true);
        const int l = r.line();
        // base shifts a whole row to the till's half: column 1 becomes 1 + 39 = 40. Without the
        // till's copy the loop stops after the first turn.
        for (int base : {0, 39}) {
            if (base > 0 && !caixa)
                break;
            r.print(l, 1 + base, campo(p, i, "documento"), Comp20);
            r.print(l, 6 + base, campo(p, i, "nrparcela"), Comp20);
            r.print(l, 10 + base, campo(p, i, "vencimento"), Comp20);
            r.printValue(l, 17 + base, QStringLiteral("##,##0.00"), p.field(i, QStringLiteral("valor")).asCurrency(),
                         Comp20);
            r.printValue(l, 24 + base, QStringLiteral("##,##0.00"),
                         p.field(i, QStringLiteral("vrultpagamento")).asCurrency(), Comp20);
            r.printValue(l, 30 + base, QStringLiteral("##,##0.00"),
                         p.field(i, QStringLiteral("valoratual")).asCurrency(), Comp20);
        }
        r.nextLine();
    }
    const int n = r.line();
    r.print(n, 2, sep);
    const std::pair<QString, Currency> linhas[] = {{QStringLiteral("VALOR BRUTO..............R$"), rc.bruto()},
                                                   {QStringLiteral("(*)JUROS.................R$"), rc.juros}};
    for (int k = 0; k < 2; ++k) {
        dois(n + 1 + k, linhas[k].first, Comp17);
        r.printValue(n + 1 + k, 22, QStringLiteral("###,##0.00"), linhas[k].second, Comp17);
        if (caixa)
            r.printValue(n + 1 + k, 72, QStringLiteral("###,##0.00"), linhas[k].second, Comp17);
    }
    dois(n + 3, QStringLiteral("(-)DESCONTOS CONCEDIDOS..R$"), Comp17);
    // The discount is printed as the text that was typed, not as a currency value. printRight
    // takes the right edge, hence the column of the values above, 22, plus the ten characters of
    // their mask.
    r.printRight(n + 3, 22 + 10, rc.descontoDigitado, Comp17);
    if (caixa)
        r.printRight(n + 3, 72 + 10, rc.descontoDigitado, Comp17);
    r.print(n + 4, 1, QStringLiteral("VALOR PAGO....R$"));
    r.printValue(n + 4, 22, QStringLiteral("###,##0.00"), rc.pago, Normal10);
    if (caixa) {
        r.print(n + 4, 41, QStringLiteral("VALOR PAGO....R$"));
        r.printValue(n + 4, 68, QStringLiteral("###,##0.00"), rc.pago, Normal10);
    }
    r.print(n + 5, 2, sep);
    r.print(n + 6, 1, QStringLiteral("SALDO RESTANTE: "));
    if (caixa)
        r.print(n + 6, 40, QStringLiteral("SALDO RESTANTE: "));
    // As in the other layouts, a missing balance marks a reprint; each half gets its own value or
    // notice.
    if (rc.restante) {
        r.printValue(n + 6, 24, QStringLiteral("###,##0.00"), *rc.restante);
        if (caixa)
            r.printValue(n + 6, 64, QStringLiteral("###,##0.00"), *rc.restante);
    } else {
        r.print(n + 6, 20, QStringLiteral("REIMPRESSO !!! "));
        if (caixa)
            r.print(n + 6, 60, QStringLiteral("REIMPRESSO !!!"));
    }
    dois(n + 7, cabecalhoPagamentos(), Comp17);
    r.setLine(n + 8);
    Currency recebido;
    const DataSet& pg = rc.pagamentos;
    for (int i = 0; i < pg.recordCount(); ++i) {
        quebra(r, true);
        const int l = r.line();
        for (int base : {0, 39}) {
            if (base > 0 && !caixa)
                break;
            r.print(l, 1 + base, campo(pg, i, "nrparcela"), Comp17);
            r.print(l, 9 + base, campo(pg, i, "tipopagamento"), Comp17);
            r.print(l, 15 + base, campo(pg, i, "vencimento"), Comp17);
            r.printValue(l, 26 + base, QStringLiteral("###,##0.00"), pg.field(i, QStringLiteral("valor")).asCurrency(),
                         Comp17);
            // The lines are added up while the till copy prints them, so the change shows with it only.
            if (base > 0)
                recebido += pg.field(i, QStringLiteral("valor")).asCurrency();
        }
        r.nextLine();
    }
    // Without the till's copy recebido is still zero here, so a positive amount paid makes the
    // difference negative and no change line appears.
    const Currency troco = recebido - rc.pago;
    if (troco > Currency()) {
        dois(r.line(), QStringLiteral("Troco/Haver : R$") + moeda(troco, "##00.00"), report::Normal);
        r.nextLine();
    }
    r.nextLine(2);
    // The note is printed once, from the left edge, and not repeated in the till's half.
    observacao(r, rc, 2, false);
    return r;
}

// An 80-column receipt with more detail per instalment: purchase date and days elapsed besides the
// due date. The till's part below it repeats the payments but not the instalments or the totals.
// The report is returned open.
report::TextReport recibo03(const ReciboCredito& rc)
{
    TextReport r(80, 66);
    r.setTitle(QStringLiteral("Recibo"));
    const QString sep(77, QLatin1Char('-'));
    const QString cabParcelas =
        QStringLiteral(" DOCUMENTO  PARC.   DATA       VENC.     DIAS     VLR.DOC.  VLR.PAGO  RESTANTE");
    r.open();
    r.print(2, 2, rc.empresa.fantasia, report::Bold);
    r.print(3, 2, rc.empresa.endereco, Normal10);
    r.print(4, 2, fimDaEmpresa(rc), Normal10);
    r.print(5, 2, QStringLiteral("Fone:") + rc.empresa.telefone1, Normal10);
    r.printRight(5, 70, agoraTexto(rc) + QStringLiteral("    Op.: ") + rc.operador);
    r.print(6, 2, QStringLiteral("Documento....: ") + QString::number(rc.doc), report::Bold);
    r.print(8, 2, QStringLiteral("R E C I B O.... R$") + moeda(rc.pago, "##0.00"), report::Expanded);
    r.print(10, 2, QStringLiteral("Valor(es) recebido(s) referente a situacao do(s) títulos"), Normal10);
    r.print(11, 2, QStringLiteral("relacionado(s) abaixo, do nosso cliente:"), Normal10);
    r.print(13, 2, QStringLiteral("Cód. Cliente:") + QString::number(rc.cliente));
    r.print(14, 2, rc.nome);
    r.print(15, 2, sep);
    r.print(16, 1, cabParcelas);
    r.print(17, 2, sep);
    r.setLine(18);
    const DataSet& p = rc.parcelas;
    for (int i = 0; i < p.recordCount(); ++i) {
        if (r.line() > 60) {
            r.print(r.line() + 1, 30, QStringLiteral("CONTINUA ....."));
            r.newPage();
            r.print(3, 1, cabParcelas);
            r.setLine(4);
        }
        const int l = r.line();
        r.print(l, 2, campo(p, i, "documento"));
        r.print(l, 12, campo(p, i, "nrparcela"));
        r.print(l, 20, campo(p, i, "datacompra"));
        r.print(l, 31, campo(p, i, "vencimento"));
        // The days are padded to three digits: 7 is printed as 007, and 120 stays as it is.
        r.print(l, 42,
                QString::number(p.field(i, QStringLiteral("diasdecorrido")).asInteger()).rightJustified(3, u'0'));
        r.printValue(l, 48, QStringLiteral("###,##0.00"), p.field(i, QStringLiteral("valor")).asCurrency());
        r.printValue(l, 58, QStringLiteral("###,##0.00"), p.field(i, QStringLiteral("vrultpagamento")).asCurrency());
        r.printValue(l, 68, QStringLiteral("###,##0.00"), p.field(i, QStringLiteral("valoratual")).asCurrency());
        r.nextLine();
    }
    const int n = r.line();
    r.print(n, 2, sep);
    const std::pair<QString, Currency> tot[] = {{QStringLiteral("VALOR BRUTO..............R$"), rc.bruto()},
                                                {QStringLiteral("(*)JUROS.................R$"), rc.juros},
                                                {QStringLiteral("(-)DESCONTOS CONCEDIDOS..R$"), rc.desconto},
                                                {QStringLiteral("VALOR PAGO....R$"), rc.pago}};
    // The four totals take lines n + 1 to n + 4, which fixes the rule at n + 5 and the balance at
    // n + 6; another entry in the table would need those offsets moved.
    for (int k = 0; k < 4; ++k) {
        r.print(n + 1 + k, 1, tot[k].first);
        r.printValue(n + 1 + k, 42, QStringLiteral("###,##0.00"), tot[k].second, Normal10);
    }
    r.print(n + 5, 2, sep);
    r.print(n + 6, 1, QStringLiteral("SALDO RESTANTE : "));
    if (rc.restante)
        r.printValue(n + 6, 34, QStringLiteral("###,##0.00"), *rc.restante, Normal10);
    else
        r.print(n + 6, 34, QStringLiteral("REIMPRESSO !!!!"));
    r.print(n + 7, 1, cabecalhoPagamentos());
    r.setLine(n + 8);
    Currency recebido;
    // Serves both parts of the receipt. The pass for the customer adds up recebido for the change,
    // and the till's pass only prints.
    auto pagamentos = [&](bool somar) {
        const DataSet& pg = rc.pagamentos;
        for (int i = 0; i < pg.recordCount(); ++i) {
            if (r.line() > 60) {
                r.print(r.line() + 1, 30, QStringLiteral("CONTINUA ....."));
                r.newPage();
                r.setLine(2);
            }
            const int l = r.line();
            r.print(l, 5, campo(pg, i, "nrparcela"));
            r.print(l, 15, campo(pg, i, "tipopagamento"));
            r.print(l, 25, campo(pg, i, "vencimento"));
            r.printValue(l, 46, QStringLiteral("###,##0.00"), pg.field(i, QStringLiteral("valor")).asCurrency());
            if (somar)
                recebido += pg.field(i, QStringLiteral("valor")).asCurrency();
            r.nextLine();
        }
    };
    pagamentos(true);
    const Currency troco = recebido - rc.pago;
    if (troco > Currency()) {
        r.print(r.line(), 10, QStringLiteral("Troco/Haver : R$") + moeda(troco, "##00.00"));
        r.nextLine();
    }
    observacao(r, rc, 5, true);
    if (rc.reciboCaixa) {
        const int m = r.line();
        r.print(m, 2, QStringLiteral("-   -    -     -    -   -   -   -    -     -    -   -    -     -     -     -"),
                Normal10);
        r.print(m + 1, 2, QStringLiteral("R E C I B O   D O   C A I X A ..... R$") + moeda(rc.pago, "##0.00"),
                report::Bold);
        r.print(m + 2, 2, QStringLiteral("Documento....: ") + QString::number(rc.doc));
        r.printRight(m + 2, 70,
                     QStringLiteral(" Op.: ") + rc.operador + QStringLiteral("  Data/ Hora :") + agoraTexto(rc));
        r.print(m + 3, 2, QStringLiteral("Cliente:") + QString::number(rc.cliente) + QLatin1Char('-') + rc.nome);
        r.print(m + 4, 2, sep);
        r.print(m + 5, 1, cabecalhoPagamentos());
        r.setLine(m + 6);
        pagamentos(false);
    }
    return r;
}

// Sends the receipt to the thermal printer piece by piece, in the order it comes out on paper;
// there is no report to preview or to hand to another output. It prints the instalments, the
// totals and the note, but neither the payments, the remaining balance nor a till's copy.
void recibo04(const ReciboCredito& rc, const QString& logotipo)
{
    using namespace fiscal::termica;
    const QString crlf = QStringLiteral("\r\n");
    auto v = [](Currency c) { return c.format(u"##,##0.00"); };
    imprimirLogotipo(logotipo);
    imprimirTexto(rc.empresa.fantasia + crlf, 2, false, true, false, true);
    imprimirTexto(rc.empresa.endereco + crlf + fimDaEmpresa(rc) + crlf + QStringLiteral("Fone : ") +
                      rc.empresa.telefone1 + crlf + agoraTexto(rc) + crlf + crlf,
                  1, false, false, false, false);
    imprimirTexto(QStringLiteral("    ****     R  E  C  I  B  O     ****") + crlf, 2, false, false, false, true);
    imprimirTexto(QStringLiteral("    Op.: ") + rc.operador + QStringLiteral("  Doc....: ") + QString::number(rc.doc) +
                      crlf,
                  2, false, false, false, true);
    imprimirTexto(QStringLiteral("Valor recebido referente a situacao dos") + crlf +
                      QStringLiteral("títulos relacionado abaixo, do nosso cliente:") + crlf +
                      QStringLiteral("Cód. Cliente:") + QString::number(rc.cliente) + crlf + rc.nome + crlf + crlf,
                  2, false, false, false, false);
    imprimirTexto(QString(53, QLatin1Char('-')) + crlf, 1, false, false, false, false);
    imprimirTexto(QStringLiteral("DOC.    PARC.    VENC.      VLR.DOC.   VLR.PAGO  REST.") + crlf, 1, false, false,
                  false, false);
    const DataSet& p = rc.parcelas;
    // The fields are parted by fixed runs of spaces, so a longer value pushes the rest of its line
    // to the right.
    for (int i = 0; i < p.recordCount(); ++i)
        imprimirTexto(campo(p, i, "documento") + QStringLiteral("  ") + campo(p, i, "nrparcela") +
                          QStringLiteral("     ") + campo(p, i, "vencimento") + QStringLiteral("  ") +
                          v(p.field(i, QStringLiteral("valor")).asCurrency()) + QStringLiteral("     ") +
                          v(p.field(i, QStringLiteral("vrultpagamento")).asCurrency()) + QStringLiteral("      ") +
                          v(p.field(i, QStringLiteral("valoratual")).asCurrency()) + crlf,
                      1, false, false, false, false);
    imprimirTexto(QString(53, QLatin1Char('-')) + crlf, 1, false, false, false, false);
    imprimirTexto(QStringLiteral("VALOR BRUTO..............R$") + v(rc.bruto()) + crlf, 2, false, false, false, true);
    imprimirTexto(QStringLiteral("(*)JUROS.................R$") + v(rc.juros) + crlf, 2, false, false, false, true);
    imprimirTexto(QStringLiteral("(-)DESCONTOS CONCEDIDOS..R$") + v(rc.desconto) + crlf, 2, false, false, false, true);
    imprimirTexto(QStringLiteral("VALOR PAGO....R$") + v(rc.pago) + crlf, 2, false, false, false, true);
    // The note is joined into one text, each line trimmed and ended by CR LF, and sent in a single
    // call. A blank note leaves the text empty.
    QString obs;
    if (!rc.observacao.trimmed().isEmpty())
        for (const QString& l : rc.observacao.split(QLatin1Char('\n')))
            obs += l.trimmed() + crlf;
    imprimirTexto(obs, 1, false, false, false, false);
    // The cut comes after the last text, since anything sent later would come out on the next
    // piece of paper. The drawer is opened last.
    cortarPapel();
    abrirGaveta();
}

// Sends the customer's receipt and, when asked for, the till's as a second, separate management
// report. The printer is looked up once so that both go to the same one, and the outcome of each
// goes to mostrarRetorno.
void reciboECF(const ReciboCredito& rc)
{
    const fiscal::Impressora imp = fiscal::servicos().impressora();
    fiscal::servicos().mostrarRetorno(RelatorioGerencialECF(imp, linhasReciboECF(rc, false)));
    if (rc.reciboCaixa)
        fiscal::servicos().mostrarRetorno(RelatorioGerencialECF(imp, linhasReciboECF(rc, true)));
}

// The result tells only whether modelo is a known layout: false for an unknown code, with nothing
// printed. A failed print shows its message and still returns true. The code is compared as text,
// so "1" is not "01".
bool imprimirLayout(const QString& modelo, const ReciboCredito& rc, const OpcoesRecibo& o)
{
    // Handled before the others because it produces no report; the options in o have no effect on
    // it.
    if (modelo == QLatin1String("04")) {
        recibo04(rc, paths::home() + QStringLiteral("/logos/cupom.bmp"));
        return true;
    }
    std::optional<TextReport> r;
    if (modelo == QLatin1String("01"))
        r = recibo01(rc, o.quebraPagina);
    else if (modelo == QLatin1String("02"))
        r = recibo02(rc);
    else if (modelo == QLatin1String("03"))
        r = recibo03(rc);
    else
        return false;
    // The layouts leave their report open, and it has to be closed before its document is used
    // below. Layout 03 ignores the configured advance and ends at its last line.
    if (r->isOpen())
        terminar(*r, modelo == QLatin1String("03") ? 0 : o.avancoLinhas);
    report::PrintOptions opcoes;
    opcoes.usePrintManager = o.usaGerenciador;
    // The preview comes before the replaceable output, so that output is not called unless direct
    // printing was chosen.
    if (!o.direto) {
        report::PreviewWindow::preview(r->document(), opcoes, QStringLiteral("Prévia de impressão"));
        return true;
    }
    // The replaceable output takes over the printing completely: it receives the closed report and
    // the options, and the printer call below is skipped.
    if (saida()) {
        saida()(*r, opcoes);
        return true;
    }
    const report::PrintResult res = report::printDocument(r->document(), opcoes);
    if (!res.ok)
        T_frmMensagens::Mensagem(res.error, QLatin1Char('E'), {mbOk});
    return true;
}

} // namespace credito
