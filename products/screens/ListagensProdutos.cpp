// The five lists of the register's "&Imprimir": standard, by stock location, by group and subgroup,
// standard with grade and quantity by branch.

#include "products/screens/ListagensProdutos.h"

#include "core/Helpers.h"

namespace listagens {

using report::Bold;
using report::Condensed;
using report::Expanded;
using report::Normal;
using report::Pitch12;

namespace {

QString texto(const DataSet& ds, int i, const char* campo)
{
    return ds.field(i, QLatin1String(campo)).asString();
}

Currency valor(const DataSet& ds, int i, const char* campo)
{
    return ds.field(i, QLatin1String(campo)).asCurrency();
}

// The fixed layout of a list: texts, styles and page size. The two column heads belong to the two
// ways of searching, and imprimirLista uses ultima to decide on page breaks.
struct Forma {
    QString titulo;
    QString colunasFiltro;
    QString colunasPesquisa;
    unsigned estiloFiltro;
    unsigned estiloPesquisa;
    int colunas;
    int linhas;
    int ultima; // last body line
};

// The title and the column heads depend on how the products were searched; the page size depends
// only on the list.
Forma formaDa(Lista l, bool filtro)
{
    const QString padrao = filtro ? QStringLiteral("RELATÓRIO DE PRODUTOS PADRÃO  - Filtro")
                                  : QStringLiteral("RELATÓRIO DE PRODUTOS PADRÃO - Pesquisa Rápida");
    const QString colFiltro = QStringLiteral(
        "[ COD. ][ PRODUTO                             ][PRAT][DEP][QTD][Q.RET][CUSTO][ULT.PCO][VENDA][%]");
    const QString colPesquisa = QStringLiteral(
        "[  COD.  ][  PRODUTO                                 ][PRAT][DEP][ QTD ][ CUSTO   ][ VENDA  ][%]");
    switch (l) {
    case Lista::LocalEstoque: {
        const QString c =
            QStringLiteral("[ COD. ][ PRODUTO                             ][SECAO  ][LOCAL  ][QTD  ][VENDA  ]");
        return {filtro ? QStringLiteral("RELATÓRIO DE PRODUTOS POR LOCAL DE ESTOQUE - Filtro")
                       : QStringLiteral("RELATÓRIO DE PRODUTOS POR LOCAL DE ESTOQUE - Pesquisa Rápida"),
                c,
                c,
                Normal,
                Normal,
                80,
                66,
                61};
    }
    case Lista::QtdFiliais:
        // The footer takes the page's last two lines; "continua..." the line above it.
        return {padrao,
                QStringLiteral(
                    "[ COD. ][ PRODUTO                             ]       [Posicao nas filiais]                "),
                QStringLiteral("[  COD.  ][  PRODUTO                                 ]"),
                Pitch12,
                Bold | Pitch12,
                120,
                40,
                37};
    default:
        return {padrao, colFiltro, colPesquisa, Pitch12, Bold | Pitch12, 82, 66, 61};
    }
}

// Prints the page head and leaves the position on the first body line. That line is 10 for a
// filter and 8 for a quick search, and imprimirLista repeats the same numbers in primeira, so the
// two must change together.
void cabecalhoLista(report::TextReport& r, const Moldura& m, const Forma& f)
{
    cabecalhoBasico(r, m, f.titulo);
    if (m.filtro) {
        // Only the branch list, 120 columns wide, gets the long rule; the 82-column form keeps to
        // 80.
        const QString sep = ReplicarCaractere(QLatin1Char('='), f.colunas == 120 ? 120 : 80);
        r.print(3, 1,
                QStringLiteral("Situação: ") + m.situacao + QStringLiteral(" Marcados: ") +
                    (m.marcados ? QStringLiteral("sim.") : QStringLiteral("não.")));
        r.print(4, 1, QStringLiteral("Fab.: ") + m.fabricante + QStringLiteral(" Forn.: ") + m.fornecedor);
        if (!m.diasNovos.isEmpty())
            r.printRight(4, 80, QStringLiteral("Prod. Novos a ") + m.diasNovos + QStringLiteral(" dias."));
        r.print(5, 1, QStringLiteral("Grupo: ") + m.grupo + QStringLiteral(" Sub-Grupos: ") + m.subgrupo);
        if (!m.diasSemRotatividade.isEmpty())
            r.printRight(5, 80,
                         QStringLiteral("Prod. S/Rotatividade a mais de ") + m.diasSemRotatividade +
                             QStringLiteral(" dias."));
        r.print(6, 1, sep);
        r.print(7, 1, f.colunasFiltro, f.estiloFiltro);
        r.print(8, 1, sep);
        r.setLine(10);
    } else {
        const QString sep = ReplicarCaractere(QLatin1Char('='), 80);
        r.print(3, 1,
                QStringLiteral("Texto pesquisado: ") +
                    (m.pesquisado.isEmpty() ? QStringLiteral("nenhum.") : m.pesquisado));
        r.print(4, 1, sep);
        r.print(6, 1, sep);
        r.print(7, 1, f.colunasPesquisa, f.estiloPesquisa);
        r.setLine(8);
    }
}

// The product line of the standard, group and grade lists.
void linhaPadrao(report::TextReport& r, const DataSet& ds, int i, const OpcoesLista& o)
{
    // All the fields of a product go on this one line; the caller moves to the next.
    const int l = r.line();
    r.printRight(l, 6, texto(ds, i, "codigo"), Condensed);
    // At normal width, 50 characters from column 8 would reach column 57 and run over the
    // quantities; the condensed pitch is what makes them fit.
    r.print(l, 8, texto(ds, i, "descricao").left(50), Condensed);
    // Switched off, this leaves the two columns blank, and the later ones keep their places under
    // the heading.
    if (o.mostrarDeposito) {
        r.printRight(l, 42, comoNumero(valor(ds, i, "qtdprateleiras")), Condensed);
        r.printRight(l, 47, comoNumero(valor(ds, i, "deposito")), Condensed);
    }
    r.printRight(l, 53, comoNumero(valor(ds, i, "quantidade")), Condensed);
    r.printRight(l, 56, comoNumero(valor(ds, i, "qtdretida")), Condensed);
    // The cost is left blank for a user who may not see it, while the last price and the sale
    // price are printed regardless.
    if (o.verCustos)
        r.printValue(l, 58, QStringLiteral("#,##0.00000"), valor(ds, i, "custo"), Condensed);
    r.printValue(l, 66, QStringLiteral("#,##0.00"), valor(ds, i, "ultpreco"), Condensed);
    r.printValue(l, 74, QStringLiteral("#,##0.00"), valor(ds, i, "precovenda"), Condensed);
    r.printRight(l, 81, texto(ds, i, "tipocomissao"), Condensed);
}

void linhaLocal(report::TextReport& r, const DataSet& ds, int i)
{
    const int l = r.line();
    r.printRight(l, 6, texto(ds, i, "codigo"), Condensed);
    r.print(l, 8, texto(ds, i, "descricao").left(50), Condensed);
    r.print(l, 48, texto(ds, i, "secao"), Condensed);
    r.print(l, 58, texto(ds, i, "localestoque"), Condensed);
    r.printRight(l, 72, comoNumero(valor(ds, i, "quantidade")), Condensed);
    r.printValue(l, 75, QStringLiteral("#,##0.00"), valor(ds, i, "precovenda"), Condensed);
}

// Prints the product and, on the same line, its quantity in each branch followed by their sum.
void linhaFiliais(report::TextReport& r, const DataSet& ds, int i, const Fontes& fontes)
{
    const int l = r.line();
    const QString codigo = texto(ds, i, "codigo");
    r.printRight(l, 6, codigo, Condensed);
    r.print(l, 8, texto(ds, i, "descricao").left(50), Condensed);
    // The source of branch quantities is optional. Without it, or with no branches for the
    // product, the line ends after the description and has no total.
    const std::vector<QuantidadeFilial> qs = fontes.filiais ? fontes.filiais(codigo) : std::vector<QuantidadeFilial>{};
    if (qs.empty())
        return;
    // Each branch takes eight columns. Three branches start at 41, 49 and 57, and the total
    // follows at 65.
    int coluna = 41;
    Currency soma;
    for (const QuantidadeFilial& q : qs) {
        r.print(l, coluna,
                QStringLiteral("F") + QString::number(q.filial) + QLatin1Char(':') + comoNumero(q.quantidade),
                Condensed);
        soma += q.quantidade;
        coluna += 8;
    }
    // This is the sum of the branches just printed, not the quantidade field of the product.
    r.print(l, coluna, QStringLiteral("Total: ") + comoNumero(soma), Condensed);
}

} // namespace

void cabecalhoBasico(report::TextReport& r, const Moldura& m, const QString& titulo, bool operadorAEsquerda,
                     unsigned estiloTitulo)
{
    r.print(1, 1, m.fantasia, Bold | Expanded);
    r.printRight(1, 80, QStringLiteral("Data:  ") + m.agora.date().toString(QStringLiteral("dd/MM/yyyy")));
    r.print(2, 1, titulo, estiloTitulo);
    r.printRight(2, 80, QStringLiteral("Hora:   ") + m.agora.time().toString(QStringLiteral("hh:mm:ss")));
    if (operadorAEsquerda)
        r.print(3, 1, QStringLiteral("Op.:") + m.operador);
    else
        r.printRight(3, 80, QStringLiteral("Op.:") + m.operador);
}

// Takes two lines, primeiraLinha and the one after it, so the body and "continua..." must end
// above primeiraLinha.
void rodapeComum(report::TextReport& r, const Moldura& m, int primeiraLinha)
{
    r.print(primeiraLinha, 1, ReplicarCaractere(QLatin1Char('='), 80));
    r.printRight(primeiraLinha + 1, 80, QStringLiteral("Página: ") + CompletaZeros(QString::number(r.page()), 3));
    r.print(primeiraLinha + 1, 1, m.rodapeTitulo + QStringLiteral(" - ") + m.rodapeVersao, Condensed);
}

// Keeps a block of linhas lines together by starting a page when it would pass ultima. With ultima
// at 61 and the position at 60, two lines still fit, while three would end on 62 and cause a
// break.
void quebrarSeNaoCouber(report::TextReport& r, int ultima, int linhas, int primeiraDoCorpo)
{
    // At the top of the body nothing is moved, since a new page would offer the block no more room
    // and only leave an empty page behind.
    if (r.line() + linhas - 1 <= ultima || r.line() <= primeiraDoCorpo)
        return;
    r.print(r.line(), 50, QStringLiteral("continua..."));
    r.newPage();
}

// Prints a whole list into r, from page setup to close. For each product it first counts the lines
// that must stay together, breaks the page if needed, and only then prints. The quantity totals
// are added up on the way, while the money totals come ready in somas.
void imprimirLista(report::TextReport& r, Lista lista, const Moldura& m, const DataSet& produtos, const Somas& somas,
                   const OpcoesLista& o, const Fontes& fontes)
{
    const Forma f = formaDa(lista, m.filtro);
    const int primeira = m.filtro ? 10 : 8;
    r.setPageGeometry(f.colunas, f.linhas, 10);
    r.setTitle(f.titulo);
    // m is held by reference and must stay alive while r can still start or finish a page; f is a
    // local, so it is copied.
    r.setHeader([&m, f](report::TextReport& t) { cabecalhoLista(t, m, f); });
    // On a 66-line page the footer starts on 63. On the 40-line page of the branch list it starts
    // on 39 and fills the last two lines.
    r.setFooter([&m, f](report::TextReport& t) { rodapeComum(t, m, f.linhas == 66 ? 63 : f.linhas - 1); });
    r.open();

    int contador = 0;
    Currency somaQtd, somaPrat, somaDep;
    QString grupo, subgrupo;
    for (int i = 0; i < produtos.recordCount(); ++i) {
        const QString codigo = texto(produtos, i, "codigo");
        std::vector<LinhaGrade> grades;
        // The number of lines that must stay on one page with this product, starting with its own.
        int linhas = 1;
        bool novoGrupo = false;
        if (lista == Lista::PadraoGrade) {
            // Grades are fetched before the page test because their number decides the height:
            // three grades make five lines, with the product and the small heading.
            grades = fontes.grades ? fontes.grades(codigo) : std::vector<LinhaGrade>{};
            if (!grades.empty())
                linhas += 1 + int(grades.size());
        } else if (lista == Lista::GrupoSubgrupo) {
            // A heading is printed whenever the group or subgroup differs from the previous
            // product's. The products must arrive sorted by both, or the same heading will appear
            // again.
            novoGrupo = i == 0 || texto(produtos, i, "grupo") != grupo || texto(produtos, i, "subgrupo") != subgrupo;
            if (novoGrupo)
                linhas += i == 0 ? 1 : 2;
        }
        quebrarSeNaoCouber(r, f.ultima, linhas, primeira);
        if (novoGrupo) {
            // Updated only after the comparison above, which needs the values of the previous
            // group.
            grupo = texto(produtos, i, "grupo");
            subgrupo = texto(produtos, i, "subgrupo");
            if (i > 0)
                r.nextLine();
            r.print(r.line(), 8,
                    QStringLiteral("GRUPO.: ") + grupo +
                        (i == 0 ? QStringLiteral(",    SUBGRUPO.: ") : QStringLiteral(", SUBGRUPO.: ")) + subgrupo,
                    Bold | Condensed);
            r.nextLine();
        }
        switch (lista) {
        case Lista::LocalEstoque:
            linhaLocal(r, produtos, i);
            break;
        case Lista::QtdFiliais:
            linhaFiliais(r, produtos, i, fontes);
            break;
        default:
            linhaPadrao(r, produtos, i, o);
        }
        r.nextLine();
        // Filled only for the grade list, so the other lists pass over this block.
        if (!grades.empty()) {
            r.print(r.line(), 18, QStringLiteral("Descricao"), Condensed);
            r.print(r.line(), 30, QStringLiteral("Grade"), Condensed);
            r.print(r.line(), 52, QStringLiteral("Quantidade"), Condensed);
            r.nextLine();
            for (const LinhaGrade& g : grades) {
                r.print(r.line(), 18, g.descricaograde, Condensed);
                r.print(r.line(), 30, g.grade, Condensed);
                r.print(r.line(), 52, comoNumero(g.quantidade), Condensed);
                r.nextLine();
            }
        }
        ++contador;
        somaQtd += valor(produtos, i, "quantidade");
        somaPrat += valor(produtos, i, "qtdprateleiras");
        somaDep += valor(produtos, i, "deposito");
    }

    // The end lines and the totals stay together on one page.
    const bool deposito = o.mostrarDeposito && (lista == Lista::Padrao || lista == Lista::PadraoGrade);
    const bool valores = lista == Lista::Padrao || lista == Lista::PadraoGrade || lista == Lista::GrupoSubgrupo;
    // Must equal the lines printed below: two for the end line and the count, then the totals. The
    // standard list with deposit totals needs 2 + 1 + 2 + 3 = 8 lines, and the branch list just 2.
    int fim = 2;
    if (lista != Lista::QtdFiliais)
        fim += 1 + (deposito ? 2 : 0) + (valores ? 3 : 0);
    quebrarSeNaoCouber(r, f.ultima, fim, primeira);
    // The text has 16 characters, so the 64 dashes complete a line of 80.
    r.print(r.line(), 1, QStringLiteral("Fim do relatório") + ReplicarCaractere(QLatin1Char('-'), 64));
    r.nextLine();
    r.print(r.line(), 1,
            lista == Lista::LocalEstoque ? QStringLiteral("Produtos listados  ==> ")
                                         : QStringLiteral("Produtos listados ==> "));
    r.printRight(r.line(), 30, QString::number(contador), Bold);
    r.nextLine();
    // Prints one total and moves on. Without a value the label still appears and its line is still
    // used, so the height counted in fim holds.
    auto total = [&r](const QString& rotulo, const QString& mascara, std::optional<Currency> v) {
        r.print(r.line(), 1, rotulo);
        if (v)
            r.printValue(r.line(), 22, mascara, *v, Bold);
        r.nextLine();
    };
    const QString qtd = QStringLiteral("####0.00");
    const QString dinheiro = QStringLiteral("###,###,##0.00");
    if (deposito) {
        total(QStringLiteral("Qtd. em prateleira ==> "), qtd, somaPrat);
        total(QStringLiteral("Qtd. em deposito ==> "), qtd, somaDep);
    }
    if (lista != Lista::QtdFiliais)
        total(QStringLiteral("Qtd. em estoque ==> "), qtd, somaQtd);
    if (valores) {
        // Without the right to see costs both cost totals keep their labels with no amount, while
        // the sale total is always given.
        const auto custo = o.verCustos ? std::optional<Currency>(somas.custo) : std::nullopt;
        const auto retidos = o.verCustos ? std::optional<Currency>(somas.custoretidos) : std::nullopt;
        total(QStringLiteral("Total dos custos ==> "), dinheiro, custo);
        total(QStringLiteral("Custo Retidos... ==> "), dinheiro, retidos);
        total(QStringLiteral("Total para venda ==> "), dinheiro, somas.total);
    }
    r.close();
}

} // namespace listagens
