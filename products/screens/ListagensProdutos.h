#pragma once
// The printouts of the product register: the five lists of "&Imprimir" and the price tables of the
// tools tab, drawn as text reports from the rows the domain reads (products/Listagens.h). The register
// gathers the header texts and the rows; these functions only place them, so a test reads the pages.
//
//   report::TextReport r;
//   listagens::imprimirLista(r, listagens::Lista::Padrao, moldura, produtos, somas, opcoes, fontes);
//   report::PreviewWindow::preview(r.document(), ...);

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"
#include "products/Listagens.h"

#include <QDateTime>
#include <functional>

namespace listagens {

// The texts of the page header and footer.
struct Moldura {
    QString fantasia;     // trade name of the branch
    QString operador;     // glb_operador
    QString rodapeTitulo; // glb_titulo
    QString rodapeVersao; // glb_versao
    QDateTime agora;
    // The lists' header variant: the filter's choices (true) or the quick search's text.
    bool filtro = false;
    QString situacao, fabricante, fornecedor, grupo, subgrupo;
    bool marcados = false;
    QString diasNovos;           // empty: the filter did not ask for new products
    QString diasSemRotatividade; // empty: the filter did not ask for products without turnover
    QString pesquisado;          // the quick-search text
};

enum class Lista { Padrao, LocalEstoque, GrupoSubgrupo, PadraoGrade, QtdFiliais };

struct OpcoesLista {
    bool mostrarDeposito = false; // "Mostrar depósito - Prateleiras"
    bool verCustos = false;       // the operator may see costs: otherwise cost columns and sums stay blank
};

// Where a list reads a product's grade rows and its quantities at the branches.
struct Fontes {
    std::function<std::vector<LinhaGrade>(const QString& codigo)> grades;
    std::function<std::vector<QuantidadeFilial>(const QString& codigo)> filiais;
};

void imprimirLista(report::TextReport& r, Lista lista, const Moldura& m, const DataSet& produtos, const Somas& somas,
                   const OpcoesLista& o, const Fontes& fontes);

// The optional columns of the tools tab.
struct Colunas {
    bool custo = false; // "Incluir custo"
    bool preco = false; // "Incluir preço"
    bool qtd = false;   // "Incluir Qtd"
    bool icms = false;  // "Incluir ICMS"
};

void imprimirTabelaPreco(report::TextReport& r, const Moldura& m, const DataSet& produtos, const Colunas& c);
void imprimirTabelaJuros(report::TextReport& r, const Moldura& m, const DataSet& produtos,
                         const std::vector<PlanoJuros>& planos, const Colunas& c);
void imprimirTabelaAtacado(report::TextReport& r, const Moldura& m, const DataSet& produtos);
void imprimirTabelaGrade(report::TextReport& r, const Moldura& m, const DataSet& linhas);
void imprimirListagemPesquisa(report::TextReport& r, const Moldura& m, const DataSet& produtos, const Colunas& c,
                              bool linhasDivisorias);

// The page parts shared with the price tables: lines 1 to 3 and the footer of 66-line pages.
void cabecalhoBasico(report::TextReport& r, const Moldura& m, const QString& titulo, bool operadorAEsquerda = false,
                     unsigned estiloTitulo = report::Bold);
void rodapeComum(report::TextReport& r, const Moldura& m, int primeiraLinha = 63);
// "continua..." at column 50 of the current line and a new page when `linhas` more lines do not fit
// up to `ultima` (a block longer than a page starts at the top of one).
void quebrarSeNaoCouber(report::TextReport& r, int ultima, int linhas, int primeiraDoCorpo);

} // namespace listagens
