/*
 * Lays out the expense or income report one data row at a time, printing heads and totals, where
 * the report has them, by comparing the row with the last codes seen. imprimirRelatorioContas
 * makes one Impressao, whose executar hooks in the page head and foot, opens the report, runs one
 * of four row loops and closes it. The loops, the break routines and the page head share linha_,
 * the next print row, and the running sums. A finished group's total goes out before the next
 * head, and its sum is then cleared. Rows must arrive grouped by account and sub-account, or the
 * breaks repeat.
 */
#include "payables/screens/ImpressaoRelatorioContas.h"

using namespace report;
using payables::OrigemRelatorio;

namespace payables_telas {

namespace {

// Starting value of contaX_ and subContaX_. It must never equal a real code: the first row then
// counts as a break, and the total routines recognise the value and only take over the row's code
// instead of printing a total for nothing.
const QString forcaQuebra = QStringLiteral("Forca quebra");
const QString maskValor = QStringLiteral("###,##0.00");
const QString maskTotal = QStringLiteral("###,###,##0.00");

QString data(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// One report being printed: the form's running state of the original break routines.
class Impressao {
public:
    Impressao(TextReport& rel, const DataSet& l, const CabecalhoRelatorio& cab, const OpcoesRelatorio& o)
        : rel_(rel), l_(l), cab_(cab), o_(o), despesas_(o.origem == OrigemRelatorio::Despesas)
    {
    }

    void executar()
    {
        rel_.setAccents(TextReport::Accents::Strip);
        rel_.setTitle(despesas_ ? QStringLiteral("Relatório de Despesas") : QStringLiteral("Relatório de Receitas"));
        // The callbacks hold this, so the object has to live until rel_.close() returns. They are
        // set before open() to be in place from the first page on.
        rel_.setHeader([this](TextReport&) { cabecalho(); });
        rel_.setFooter([this](TextReport&) { rodape(); });
        rel_.open();
        if (o_.geral && o_.analitico)
            geralAnalitico();
        else if (o_.geral)
            geralSintetico();
        else if (o_.analitico)
            individualAnalitico();
        else
            individualSintetico();
        rel_.close();
    }

private:
    // Reads the record at row_, so row_ must stand on an existing record before a routine that
    // prints codes or descriptions is called.
    QString campo(const char* nome) const { return l_.field(row_, QString::fromLatin1(nome)).asString(); }
    Currency valor() const { return l_.field(row_, QStringLiteral("valor")).asCurrency(); }
    Currency fixa() const { return l_.field(row_, QStringLiteral("fixa")).asCurrency(); }
    QString dataLinha() const { return data(l_.field(row_, QStringLiteral("data")).asDate()); }

    // Prints the page head and then sets linha_ to the first free row: 7 for the general report, 9
    // for the individual one, whose head is two rows longer. Adding or removing a head row means
    // changing these values too.
    void cabecalho()
    {
        const QString tipo = despesas_ ? QStringLiteral("DESPESAS") : QStringLiteral("RECEITAS");
        const QString titulo = QStringLiteral("RELATÓRIO DE ") + tipo + (o_.geral ? QStringLiteral(" - GERAL ") : QStringLiteral(" - INDIVIDUAL ")) +
                               (o_.analitico ? QStringLiteral("ANALÍTICO ") : QStringLiteral("SINTÉTICO "));
        rel_.print(1, 1, cab_.fantasia, Bold | Expanded);
        rel_.print(2, 1, titulo, Bold);
        rel_.printRight(2, 80, QStringLiteral("Data: ") + data(cab_.agora.date()));
        rel_.print(3, 1, QStringLiteral("Período :") + data(cab_.inicio) + QStringLiteral(" até ") + data(cab_.fim));
        rel_.printRight(3, 80, QStringLiteral("Hora:   ") + cab_.agora.time().toString(QStringLiteral("hh:mm:ss")));
        // The column titles are longer than 80 characters, so they depend on the narrower Pitch12
        // to stay within the width of the rule.
        const QString colunas =
            o_.analitico
                ? (o_.geral ? QStringLiteral("[ COD ][ CONTA/SUBCONTA     ][ HISTÓRICO                            ][  "
                                             "DATA     ][ VALOR     ]")
                            : QStringLiteral("[ COD ][ SUB-CONTA          ][ HISTÓRICO                            ][  "
                                             "DATA     ][ VALOR     ]"))
                : QStringLiteral("[ COD ][ CONTA/SUBCONTA                                             ]           [  "
                                 " VALOR     ]");
        const QString igual(80, QLatin1Char('='));
        if (o_.geral) {
            rel_.print(4, 1, QStringLiteral("Conta :") + cab_.conta + QStringLiteral(" Filial:") + cab_.filial);
            rel_.printRight(4, 80, QStringLiteral("Op.:") + cab_.operador);
            rel_.print(5, 1, igual);
            rel_.print(6, 1, colunas, Bold | Pitch12);
            linha_ = 7;
        } else {
            rel_.print(4, 1,
                       (o_.analitico ? QStringLiteral("Conta : ") : QStringLiteral("Conta :")) + cab_.conta +
                           QStringLiteral("  Sub-Conta :") + cab_.subconta);
            rel_.print(5, 1, QStringLiteral("Filial:") + cab_.filial + QStringLiteral("   Op.:") + cab_.operador);
            rel_.print(6, 1, igual);
            rel_.print(7, 1, colunas, Bold | Pitch12);
            rel_.print(8, 1, igual);
            linha_ = 9;
        }
    }

    // The foot owns rows 63 and 64, which makes 62 the last row for the body; the limits in the
    // break routines are set against that. Page 7 prints as 007.
    void rodape()
    {
        rel_.print(63, 1, QString(80, QLatin1Char('=')));
        rel_.printRight(64, 80,
                        QStringLiteral("Página: ") + QString::number(rel_.page()).rightJustified(3, QLatin1Char('0')));
        rel_.print(64, 1, cab_.titulo + QStringLiteral(" - ") + cab_.versao, Condensed);
    }

    void novaPagina() { rel_.newPage(); } // the head sets linha_

    // Takes three rows. Started on 59 the head fills 59 to 61; from 60 on it goes to a new page.
    // contaX_ must already hold the code to be shown.
    void quebraconta()
    {
        if (linha_ > 59)
            novaPagina();
        rel_.print(linha_, 1, QString(79, QLatin1Char('-')));
        ++linha_;
        rel_.print(linha_, 2, contaX_, Bold);
        rel_.print(linha_, 8, campo("descricaoconta"), Bold);
        ++linha_;
        rel_.print(linha_, 1, QString(80, QLatin1Char('-')));
        ++linha_;
    }

    // Takes two rows. After an account head that ended on 61, linha_ is 62, so the sub-account
    // head moves to a new page.
    void quebrasubconta()
    {
        if (linha_ > 59)
            novaPagina();
        rel_.print(linha_, 8, QStringLiteral("Subconta :") + campo("descricaosubconta"));
        ++linha_;
        rel_.print(linha_, 8, QString(72, QLatin1Char('-')));
        ++linha_;
    }

    void linhaTotalSubconta()
    {
        rel_.print(linha_, 35, QStringLiteral("Total da subconta ") + subContaX_ + QStringLiteral(" ==>"));
        rel_.printValue(linha_, 66, maskTotal, subtotalsub_);
    }

    // The sub-account ends when its code or its account changes (a code may repeat across accounts).
    void totalsubconta()
    {
        // On the first row there is no finished sub-account yet, so the code is only taken over.
        if (subContaX_ == forcaQuebra) {
            subContaX_ = campo("subconta");
            return;
        }
        if (linha_ > 61) {
            novaPagina();
            quebrasubconta();
            rel_.printRight(linha_, 32, QStringLiteral("Continua..."));
        }
        // Leaves a blank row above the total. From 61 the total falls on 62, the last row above
        // the foot.
        ++linha_;
        // After an account change totalquebra has already printed the sub-account total and set
        // SubTotal_ to zero, so this test keeps the line from being printed twice.
        if (SubTotal_ > Currency()) {
            linhaTotalSubconta();
            ++linha_;
        }
        subContaX_ = campo("subconta");
        subtotalsub_ = Currency();
    }

    // Closes the account in contaX_ and takes up the code of the current row. An open sub-account
    // is totalled first, while subContaX_ still names it, because quebras calls totalsubconta only
    // after this.
    void totalquebra()
    {
        if (contaX_ == forcaQuebra) {
            contaX_ = campo("conta");
            return;
        }
        continuarConta();
        if (subtotalsub_ > Currency()) {
            linhaTotalSubconta();
            // Leaves a blank row before the account total. A sub-account total on 59 moves linha_
            // to 61 and the account total still fits; one on 60 moves it to 62 and the next call
            // turns the page.
            linha_ += 2;
            subtotalsub_ = Currency();
        }
        // A sub-account total on the page's last free line pushes the account total to the next page,
        // never onto the page foot.
        continuarConta();
        if (despesas_)
            rel_.print(linha_, 1, QStringLiteral("Total da conta: ") + contaX_ + QStringLiteral("  ==>"), Bold);
        else
            rel_.print(linha_, 40, QStringLiteral("Total da conta ") + contaX_ + QStringLiteral(" ==>"), Bold);
        rel_.printValue(linha_, 66, maskTotal, SubTotal_, Bold);
        // Share of the account in the gross profit: 250.00 against 2,000.00 gives 250 * 100 / 2000
        // = 12.50. The test on baseLucro also prevents a division by zero.
        if (despesas_ && o_.geral && SubTotal_ > Currency() && o_.baseLucro > Currency()) {
            rel_.print(linha_, 30, QStringLiteral("%Sobre Lucro "));
            const Currency pct = (SubTotal_ * Currency::fromUnits(100) / o_.baseLucro).rounded(2);
            rel_.printValue(linha_, 46, QStringLiteral("00.00%"), pct, Condensed);
        }
        ++linha_;
        contaX_ = campo("conta");
        SubTotal_ = Currency();
    }

    // Turns the page only from row 62 on and prints the account head again, so that a total does
    // not stand alone on the new page. It has to run before contaX_ is replaced.
    void continuarConta()
    {
        if (linha_ <= 61)
            return;
        novaPagina();
        quebraconta();
        if (despesas_) {
            rel_.printRight(linha_, 32, QStringLiteral("Continua..."));
            ++linha_;
        }
    }

    // The notice goes on the row that could not take a posting, so it is printed before novaPagina
    // resets linha_.
    void continua()
    {
        rel_.printRight(linha_, 70, QStringLiteral("Continua..."), Bold | Italic);
        novaPagina();
    }

    // The rule and the grand total (with the fixed and variable lines) stay together above the foot.
    void rotuloTotal(const QString& despesa, const QString& receita)
    {
        // Four rows when fimGeral adds the fixed and variable lines, otherwise two. With four, a
        // start on 59 ends on 62; a start on 60 would reach the foot's rule on 63, so the page
        // turns first. linha_ is left on the total's own row.
        const int linhas = despesas_ && o_.geral && o_.totaisFixaVariavel ? 4 : 2;
        if (linha_ > 61 || linha_ + linhas - 1 > 62)
            novaPagina();
        rel_.print(linha_, 1, QString(79, QLatin1Char('-')));
        ++linha_;
        if (despesas_)
            rel_.print(linha_, 1, despesa, Bold);
        else
            rel_.print(linha_, 30, receita, Bold);
        rel_.printValue(linha_, 66, maskTotal, TotalGeral_, Bold);
    }

    // Account and sub-account breaks of the analytic reports, and the page overflow with the account
    // head again.
    void quebras(bool comSubconta)
    {
        // Taken before totalquebra, which overwrites contaX_; the sub-account test further down
        // still needs to know that the account changed.
        const bool novaConta = campo("conta") != contaX_;
        if (novaConta) {
            totalquebra();
            quebraconta();
        }
        if (comSubconta && (novaConta || campo("subconta") != subContaX_)) {
            totalsubconta();
            quebrasubconta();
        }
        if (linha_ > 60) {
            continua();
            quebraconta();
        }
    }

    void geralAnalitico()
    {
        for (row_ = 0; row_ < l_.recordCount(); ++row_) {
            quebras(true);
            rel_.print(linha_, 2, campo("subconta"));
            if (despesas_) {
                rel_.print(linha_, 8, campo("descricaosubconta").left(30), Condensed);
                rel_.print(linha_, 25, campo("historico"), Condensed);
            } else {
                rel_.print(linha_, 8, campo("descricaosubconta"));
                rel_.print(linha_, 25, campo("historico"), Pitch12);
            }
            rel_.print(linha_, 59, dataLinha());
            rel_.printValue(linha_, 70, maskValor, valor());
            somar();
            ++linha_;
        }
        fimGeral();
    }

    // subtotalsub_ is not added to here, so totalquebra finds it zero and prints just the account
    // total.
    void geralSintetico()
    {
        for (row_ = 0; row_ < l_.recordCount(); ++row_) {
            if (campo("conta") != contaX_) {
                totalquebra();
                quebraconta();
            }
            if (linha_ > 60) {
                continua();
                quebraconta();
            }
            rel_.print(linha_, 2, campo("subconta"));
            rel_.print(linha_, 8, despesas_ ? campo("descricaosubconta").left(30) : campo("descricaosubconta"));
            rel_.printValue(linha_, 70, maskValor, valor());
            SubTotal_ += valor();
            TotalGeral_ += valor();
            fixa_ += fixa();
            ++linha_;
        }
        fimGeral();
    }

    void fimGeral()
    {
        // The loop leaves row_ one past the last record, and totalquebra reads fields, so it is
        // set back. Without rows it becomes -1, the break is skipped and the grand total prints as
        // zero.
        row_ = l_.recordCount() - 1;
        if (row_ >= 0)
            totalquebra();
        rotuloTotal(QStringLiteral("TOTAL DAS DESPESAS          ==> "), QStringLiteral("Total Geral das Receitas    ==> "));
        // rotuloTotal stays on its own row, hence the step down first. The variable part is what
        // remains: 1,000.00 in total with 300.00 fixed prints 700.00.
        if (despesas_ && o_.totaisFixaVariavel) {
            ++linha_;
            rel_.print(linha_, 1, QStringLiteral("          DESPESAS FIXAS    ==> "), Bold);
            rel_.printValue(linha_, 66, maskTotal, fixa_, Bold);
            ++linha_;
            rel_.print(linha_, 1, QStringLiteral("         DESPESAS VARIAVEIS ==> "), Bold);
            rel_.printValue(linha_, 66, maskTotal, TotalGeral_ - fixa_, Bold);
        }
    }

    // Expenses go through the breaks. Income only turns pages, so contaX_ keeps its starting value
    // and no account total is due at the end.
    void individualAnalitico()
    {
        for (row_ = 0; row_ < l_.recordCount(); ++row_) {
            if (despesas_) {
                quebras(true);
                rel_.print(linha_, 2, campo("subconta"));
                rel_.print(linha_, 8, campo("descricaosubconta"), Condensed);
                rel_.print(linha_, 25, campo("historico"), Condensed);
                rel_.print(linha_, 59, dataLinha(), Condensed);
            } else {
                if (linha_ > 60)
                    continua();
                rel_.print(linha_, 2, campo("subconta"), Condensed);
                rel_.print(linha_, 8, campo("descricaosubconta"), Condensed);
                rel_.print(linha_, 25, campo("historico"), Condensed);
                rel_.print(linha_, 59, dataLinha());
            }
            rel_.printValue(linha_, 70, maskValor, valor());
            somar();
            ++linha_;
        }
        row_ = l_.recordCount() - 1;
        if (despesas_ && row_ >= 0)
            totalquebra();
        const QString rotulo = QStringLiteral("Total Geral da conta ") + cab_.conta + QStringLiteral(" ==> ");
        rotuloTotal(rotulo, rotulo);
    }

    void individualSintetico()
    {
        for (row_ = 0; row_ < l_.recordCount(); ++row_) {
            if (linha_ > 60)
                continua();
            rel_.print(linha_, 2, campo("subconta"));
            rel_.print(linha_, 8, campo("descricaosubconta"), despesas_ ? Condensed : Normal);
            rel_.printValue(linha_, 70, maskValor, valor());
            SubTotal_ += valor();
            TotalGeral_ += valor();
            ++linha_;
        }
        rotuloTotal(QStringLiteral("Total Geral das Despesas    ==> "), QStringLiteral("Total Geral das Receitas    ==> "));
    }

    // Feeds the three levels of totals at once. The sub-account and account sums are cleared when
    // their totals are printed; TotalGeral_ and fixa_ run on to the end.
    void somar()
    {
        subtotalsub_ += valor();
        SubTotal_ += valor();
        TotalGeral_ += valor();
        fixa_ += fixa();
    }

    TextReport& rel_;
    const DataSet& l_;
    const CabecalhoRelatorio& cab_;
    const OpcoesRelatorio& o_;
    const bool despesas_;
    int row_ = 0;
    int linha_ = 7;
    QString contaX_ = forcaQuebra, subContaX_ = forcaQuebra;
    Currency TotalGeral_, SubTotal_, subtotalsub_, fixa_;
};

} // namespace

void imprimirRelatorioContas(TextReport& rel, const DataSet& linhas, const CabecalhoRelatorio& cab,
                             const OpcoesRelatorio& o)
{
    Impressao(rel, linhas, cab, o).executar();
}

} // namespace payables_telas
