#pragma once
// Product labels: the 27 label models of the register's label panel, the label-printer check of each,
// how many labels a product gets, the price terms the layouts print and the counters of the
// warehouse labels. The layouts themselves (text printer, sheets, thermal and warehouse labels) are
// drawn by the register's screens (products/screens/LayoutsEtiquetas.h) from these values. Nothing here
// writes to the database.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

class Connection;

namespace etiquetas {

enum class Familia { Texto, Folha, Termica, Deposito, Gerador };
// Which label printer of the workstation (first character of ecf.modeloetiquetadora) a model needs.
enum class Checagem { Nenhuma, Argox, Qualquer, Zebra, Gerador };

struct Modelo {
    QString legenda;
    Familia familia;
    Checagem checagem;
};

constexpr int TotalModelos = 27;
constexpr int ModeloInicial = 9;
constexpr int ModeloGerador = 23;

// The models in the order of the panel's list (index = model number).
const std::vector<Modelo>& modelos();
QStringList legendas();

// The error message refusing the run of a model on this workstation, empty when it may run.
// modeloetiquetadora: "0" none, "1" Argox, "2" Zebra (first character counts).
QString recusaImpressora(int modelo, const QString& modeloetiquetadora, const QString& numeroetiquetagerador);

// "Quantidade de etiquetas": the index of the choice is its value.
enum class TipoQtd { EmEstoque = 0, Personalizada = 1, UmPorProduto = 2 };

// The stock as a whole number of labels: nearest, halves to the even number (2.5 gives 2, 3.5 gives 4).
int arredondarEstoque(Currency quantidade);
// Labels of one product (below 1: none).
int etiquetasDoProduto(TipoQtd tipo, Currency estoque, int personalizada);

// The columns of a list row the layouts print.
struct Produto {
    QString codigo, codigobarras, descricao, unidade, lote;
    Currency quantidade, precovenda, precosemfinanciamento, precoatacado, descontomaximo;
    int volumes = 0;
};
// Every row of the register's list, in its order (the list's current row is left where it was).
std::vector<Produto> produtosDaLista(const DataSet& lista);

// What the panel says, with the settings and the values of the moment a run starts.
struct Opcoes {
    int modelo = ModeloInicial;
    TipoQtd tipoQtd = TipoQtd::UmPorProduto;
    int qtdPersonalizada = 1;
    QString menTopo, menRodape;
    bool dataEmissao = true;
    bool imprimirPreco = true;
    bool aVista = true;
    int parcelas = 1;
    bool barrasDoCodigoBarras = false; // "Campo para código de barras": false "Código", true "Código barras"
    bool financiamento = false;        // configfinanc.taxafinanciamento is not zero
    bool mostrarAtacado = false;       // configfinanc.mostrarprecoatacado = "S"
    QString moeda = QStringLiteral("R$");
    QChar separadorDecimal = u'.';
    QDateTime emissao;
    QString fantasia;
    QByteArray logo; // the logo file's bytes; empty when there is none
};

// Amounts with a mask ("#,##0.00", "##0.00", "#0.00") in the program's number format.
QString valor(Currency v, const QString& mascara, const Opcoes& o);
// A mask that starts with the currency string, right-aligned in its own width (text printer).
QString valorNoCampo(Currency v, const QString& mascara, const Opcoes& o);
// Date and time of printing: short date, a blank, long time.
QString dataHora(const Opcoes& o);

// The cash price: precovenda less descontomaximo percent.
Currency precoAVista(const Produto& p);
// An instalment: price / n, to the cent, halves away from zero.
Currency parcela(Currency preco, int n);
// The price of the text-printer layouts: without financing when the financing rate is set and
// "Imprimir preço à vista" is checked, otherwise the sale price.
bool usaPrecoSemFinanciamento(const Opcoes& o);
Currency precoTexto(const Produto& p, const Opcoes& o);

// One label of a graphic run, in order: the product and the counters it prints.
struct Etiqueta {
    int produto = 0;             // index into the list
    int volume = 0, volumes = 0; // "volumes :" k "/" V
    int numero = 0, total = 0;   // "Qtd.: " i "/" N
    QString grade;
};

// The labels of a run of the simple models, product after product (model 3: one per product).
std::vector<Etiqueta> etiquetasDaLista(const std::vector<Produto>& produtos, const Opcoes& o);
// The warehouse models 10, 14 and 16: labels per product times the volumes, with the counters.
std::vector<Etiqueta> etiquetasPorVolume(const std::vector<Produto>& produtos, const Opcoes& o);

// A grade row of a product at the branch.
struct Grade {
    QString grade;
    Currency quantidade;
};
using GradesPorProduto = std::map<QString, std::vector<Grade>>;
// The grade rows of the listed products at the branch, ordered by grade.
GradesPorProduto lerGrades(Connection& c, const std::vector<Produto>& produtos, const QString& filial);
// The grade models 19 and 20: each grade row its own number of labels; a product without grade rows
// its labels with an empty grade.
std::vector<Etiqueta> etiquetasPorGrade(const std::vector<Produto>& produtos, const Opcoes& o,
                                        const GradesPorProduto& grades);

// The company's trade name of the branch (filiais.fantasia).
QString fantasiaDaFilial(Connection& c, const QString& filial);
// Whether the layout of the label designer exists (geradormaster.id).
bool existeLayoutGerador(Connection& c, const QString& id);

} // namespace etiquetas
