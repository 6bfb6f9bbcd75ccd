/*
 * Prints the expense forecast, with breaks on account and sub-account, and two letters that list
 * documents for the finance company. In the forecast a struct holds the current keys and running
 * totals, and a change of key closes the old total before the new heading. The letters write their
 * fixed lines, set the cursor below the column titles, let a shared routine print the rows and
 * return their sum, then place total and signature relative to the cursor. The code counts on
 * print calls leaving the cursor where it is, so it advances the line explicitly.
 */
#include "payables/screens/ImpressaoPrevisao.h"

namespace payables_telas {

using namespace report;

namespace {

// The forecast's running state: account and sub-account keys and totals.
struct Previsao {
    TextReport& r;
    // Starting both keys at forcaQuebra marks that no row has been read yet, so the first change
    // of key prints no total.
    QString contaX = forcaQuebra, subcontaX = forcaQuebra;
    Currency subtotal, subtotalSub;

    void continua()
    {
        r.printRight(r.line(), 32, QStringLiteral("Continua..."));
    }
    // Prints the code held in contaX, so totalConta must have stored the new account first. The
    // heading takes three lines: begun on 59, the latest allowed, it ends on 61.
    void quebraConta(const QString& descricao)
    {
        if (r.line() > 59)
            r.newPage();
        r.print(r.line(), 1, QString(79, u'-'));
        r.print(r.line() + 1, 2, contaX, Bold);
        r.print(r.line() + 1, 8, descricao, Bold);
        r.print(r.line() + 2, 1, QString(80, u'-'));
        r.nextLine(3);
    }
    void quebraSubconta(const QString& descricao)
    {
        if (r.line() > 59)
            r.newPage();
        r.print(r.line(), 8, QStringLiteral("Subconta :") + descricao);
        r.print(r.line() + 1, 8, QString(72, u'-'));
        r.nextLine(2);
    }
    void linhaSubconta()
    {
        r.print(r.line(), 35, QStringLiteral("Total da subconta ") + subcontaX + QStringLiteral(" ==>"));
        r.printValue(r.line(), 66, QStringLiteral("###,###,##0.00"), subtotalSub);
    }
    // After an account change, totalConta has already printed and cleared subtotalSub, so the
    // sub-account's total is not printed a second time here.
    void totalSubconta(const QString& atual, const QString& descricao)
    {
        if (subcontaX == forcaQuebra) {
            subcontaX = atual;
            return;
        }
        if (r.line() > 61) {
            r.newPage();
            quebraSubconta(descricao);
            continua();
        }
        r.nextLine();
        // A sub-account whose sum is zero or negative gets no total line.
        if (subtotalSub > Currency()) {
            linhaSubconta();
            r.nextLine();
        }
        subcontaX = atual;
        subtotalSub = Currency();
    }
    // Closes an account: prints the sub-account total still pending, then the account's own, and
    // clears both. The end of the list calls it directly, as no further change of key would
    // trigger it.
    void totalConta(const QString& atual, const QString& descricao)
    {
        if (contaX == forcaQuebra) {
            contaX = atual;
            return;
        }
        if (r.line() > 61) {
            r.newPage();
            quebraConta(descricao);
            continua();
            r.nextLine();
        }
        if (subtotalSub > Currency()) {
            linhaSubconta();
            r.nextLine(2);
            subtotalSub = Currency();
        }
        r.print(r.line(), 30, QStringLiteral("Total da conta ") + contaX + QStringLiteral(" ==>"), Bold);
        r.printValue(r.line(), 66, QStringLiteral("###,###,##0.00"), subtotal, Bold);
        r.nextLine();
        contaX = atual;
        subtotal = Currency();
    }
};

} // namespace

void imprimirPrevisao(TextReport& r, const DataSet& d, const TelaContas& t, bool detalhado)
{
    prepararRelatorio(r, Moldura::Previsao, t);
    r.open();
    Previsao p{r};
    Currency totalGeral;
    const int n = d.recordCount();
    for (int i = 0; i < n; ++i) {
        const QString descricao = campo(d, i, "descricao");
        const QString descricaoSub = campo(d, i, "descricaosubconta");
        // The account is tested before the sub-account because totalConta prints the pending
        // sub-account total under the old subcontaX, which totalSubconta then overwrites.
        if (campo(d, i, "conta") != p.contaX) {
            p.totalConta(campo(d, i, "conta"), descricao);
            p.quebraConta(descricao);
        }
        if (campo(d, i, "subconta") != p.subcontaX) {
            p.totalSubconta(campo(d, i, "subconta"), descricaoSub);
            p.quebraSubconta(descricaoSub);
        }
        if (r.line() > 60) {
            r.printRight(r.line(), 70, QStringLiteral("Continua..."), Bold | Italic);
            r.newPage();
            p.quebraConta(descricao);
        }
        const int l = r.line();
        if (detalhado) {
            r.print(l, 8, campo(d, i, "documento"), Condensed);
            r.print(l, 18, campo(d, i, "empresa"), Condensed);
            r.print(l, 50, dataCurta(d.field(i, QStringLiteral("data")).asDate()), Condensed);
            r.print(l, 60, dataCurta(d.field(i, QStringLiteral("vencimento")).asDate()), Condensed);
        } else {
            r.print(l, 8, descricaoSub, Condensed);
        }
        const Currency soma = valor(d, i, "soma");
        // Ten characters from column 70 end on 79, as do the fourteen of the totals from column
        // 66, so the figures line up.
        r.printValue(l, 70, QStringLiteral("###,##0.00"), soma);
        p.subtotalSub += soma;
        p.subtotal += soma;
        totalGeral += soma;
        r.nextLine();
    }
    // Without rows there is no last row to read, and the grand total prints as zero.
    if (n > 0)
        p.totalConta(campo(d, n - 1, "conta"), campo(d, n - 1, "descricao"));
    if (r.line() > 61)
        r.newPage();
    r.print(r.line(), 1, QString(79, u'-'));
    r.print(r.line() + 1, 30, QStringLiteral("Total Geral das Despesas    ==> "), Bold);
    r.printValue(r.line() + 1, 66, QStringLiteral("###,###,##0.00"), totalGeral, Bold);
    r.nextLine(2);
    r.close();
}

// dayOfWeek counts Monday as 1 up to Sunday as 7, so a Wednesday, 3, takes dias[2],
// "quarta-feira". For an invalid date it gives 0, which would index before the array, so the
// weekday is left blank.
QString linhaDeData(const QString& cidade, const QDate& d)
{
    static const QString dias[] = {QStringLiteral("segunda-feira"), QStringLiteral("terça-feira"),
                                   QStringLiteral("quarta-feira"),  QStringLiteral("quinta-feira"),
                                   QStringLiteral("sexta-feira"),   QStringLiteral("sábado"),
                                   QStringLiteral("domingo")};
    return cidade + QStringLiteral(",  ") + (d.isValid() ? dias[d.dayOfWeek() - 1] : QString()) +
           QStringLiteral(", ") + dataCurta(d);
}

namespace {

enum class TipoCarta { Solicitacao, Recibo };

// The rows of a letter and its total. A page holds rows up to line 58 and "Continua..." on 59: line
// 60 is the foot's rule.
Currency linhasCarta(TextReport& r, const DataSet& d, const Carta& c, TipoCarta tipo)
{
    const int colunaRegra = tipo == TipoCarta::Solicitacao ? 2 : 3;
    const QString cabecalhoColunas =
        tipo == TipoCarta::Solicitacao
            ? QStringLiteral("[ NOTA FISCAL    ] [ VALOR   ] [ VENCIMENTO ][ CREDOR                          ]")
            : QStringLiteral("[ DUPLICATA      ] [ VALOR   ] [ VENCIMENTO ][ FORNECEDOR                      ]");
    const QString data = linhaDeData(c.login.cidade, c.hoje);
    Currency total;
    for (int i = 0; i < d.recordCount(); ++i) {
        if (r.line() > 58) {
            r.printRight(r.line(), 70, QStringLiteral("Continua..."), Bold | Italic);
            r.newPage();
            r.printRight(2, 80, data);
            r.print(3, colunaRegra, QString(76, u'='));
            r.print(4, 1, cabecalhoColunas);
            r.setLine(6);
        }
        const int l = r.line();
        r.printRight(l, 12, campo(d, i, "documento"));
        r.printValue(l, 20, QStringLiteral("###,##0.00"), valor(d, i, "valor"));
        r.print(l, 35, dataCurta(d.field(i, QStringLiteral("vencimento")).asDate()));
        r.print(l, 48, campo(d, i, "empresa"), Condensed);
        total += valor(d, i, "valor");
        r.nextLine();
    }
    if (r.line() > 50) {
        r.printRight(r.line(), 70, QStringLiteral("Continua..."), Bold | Italic);
        r.newPage();
        r.printRight(2, 80, data);
        if (tipo == TipoCarta::Solicitacao)
            r.print(3, 2, QString(76, u'='));
        else
            r.print(3, 3, QString(74, u'='));
        r.setLine(7);
    }
    return total;
}

// Prints on the cursor's line and the one below without moving the cursor, so the callers count
// their signature lines from the total's line. The test on extenso is needed because calling an
// empty std::function throws.
void totalCarta(TextReport& r, const TelaContas& t, const Carta& c, Currency total)
{
    const int l = r.line();
    r.printValue(l, 5, QStringLiteral("Total : ") + t.simbolo + QStringLiteral("###,###,##0.00"), total);
    r.print(l + 1, 15, QStringLiteral("Extenso:") + (c.extenso ? c.extenso(total) : QString()), Pitch12);
}

// Fills two lines: 7 and 8 in the request, 11 and 12 in the receipt, whose next text follows on
// 13.
void cabecalhoFinanceira(TextReport& r, const payables::Financeira& f, int linha)
{
    r.print(linha, 10, QStringLiteral("CNPJ.:") + f.cnpj + QStringLiteral("  I.E.:") + f.inscricao);
    r.print(linha + 1, 10, QStringLiteral("Endereço:") + f.endereco + QLatin1Char(' ') + f.cidade);
}

} // namespace

void imprimirSolicitacao(TextReport& r, const DataSet& d, const TelaContas& t, const Carta& c)
{
    prepararRelatorio(r, Moldura::Carta, t);
    r.open();
    r.printRight(2, 80, linhaDeData(c.login.cidade, c.hoje));
    r.print(5, 10, QStringLiteral("À "), Bold);
    r.print(6, 10, c.financeira.empresa, Bold);
    cabecalhoFinanceira(r, c.financeira, 7);
    r.print(11, 10, QStringLiteral("SOLICITAÇÃO DE PAGAMENTO "), Bold);
    // At normal pitch these 88 characters, begun in column 10, would run past column 80.
    r.print(16, 10,
            QStringLiteral("Solicitamos de V. Senhoria que procedam o pagamento das notas fiscais adiante descritas:"),
            Condensed);
    r.print(18, 2, QString(76, u'='));
    r.print(19, 1, QStringLiteral("[ NOTA FISCAL    ] [ VALOR   ] [ VENCIMENTO ][ CREDOR                          ]"));
    // linhasCarta prints from the cursor and repeats the column titles only on later pages, so the
    // first page's titles and starting line are set here.
    r.setLine(20);
    const Currency total = linhasCarta(r, d, c, TipoCarta::Solicitacao);
    totalCarta(r, t, c, total);
    const int l = r.line();
    r.print(l + 4, 10, QStringLiteral("Atenciosamente, "));
    r.print(l + 7, 10, c.escolhida.empresa);
    r.print(l + 8, 10, QStringLiteral("CNPJ.: ") + c.escolhida.cnpj + QStringLiteral(" I.E.:") + c.escolhida.inscricao);
    r.print(l + 9, 10, c.escolhida.endereco + QStringLiteral("- ") + c.escolhida.cidade);
    r.close();
}

void imprimirReciboPagamento(TextReport& r, const DataSet& d, const TelaContas& t, const Carta& c)
{
    prepararRelatorio(r, Moldura::Carta, t);
    r.open();
    const payables::Financeira& f = c.financeira;
    r.printRight(2, 80, linhaDeData(c.escolhida.cidade, c.hoje));
    r.print(5, 10, QStringLiteral("CONTRATO DE FOMENTO MERCANTIL "), Bold);
    r.print(6, 10, QStringLiteral("COMPRA DE INSUMOS"), Bold);
    r.print(7, 10, QStringLiteral("CONTRATANTE: ") + c.escolhida.empresa, Bold);
    r.print(8, 10, QStringLiteral("CNPJ.: ") + c.escolhida.cnpj + QStringLiteral(" I.E.:") + c.login.inscricao);
    r.print(9, 10, c.escolhida.endereco + QStringLiteral("- ") + c.login.cidade);
    r.print(10, 10, QStringLiteral("CONTRATADA: ") + f.empresa, Bold);
    cabecalhoFinanceira(r, f, 11);
    r.print(13, 10, QStringLiteral("CONTRATO N.º: "), Bold);
    r.print(14, 10, QStringLiteral("BORDERÔ  N.º: "), Bold);
    r.print(15, 10, QStringLiteral("PAGAMENTO DE DUPLICATAS DE RESPONSABILIDADE DA CONTRATANTE"), Bold);
    r.print(19, 10, f.empresa + QStringLiteral(",notifica a empresa "));
    r.print(20, 10, c.login.empresa + QStringLiteral(",de que pagou, em nome da mesma,"));
    r.print(21, 10, QStringLiteral("as duplicatas relacionadas abaixo, em conformidade com os termos do"));
    r.print(22, 10, QStringLiteral("Contrato de Fomento Mercantil."));
    r.print(23, 3, QString(76, u'='));
    r.print(24, 1, QStringLiteral("[ DUPLICATA      ] [ VALOR   ] [ VENCIMENTO ][ FORNECEDOR                      ]"));
    r.setLine(25);
    const Currency total = linhasCarta(r, d, c, TipoCarta::Recibo);
    totalCarta(r, t, c, total);
    const int l = r.line();
    r.print(l + 4, 10, QStringLiteral("Recebi o original. "));
    r.print(l + 5, 10, QStringLiteral("Reconheço a exatidão dos dados constantes deste documento."));
    r.print(l + 8, 10, QStringLiteral("P/") + c.login.empresa);
    r.close();
}

} // namespace payables_telas
