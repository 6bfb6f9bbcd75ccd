#pragma once
// The state tax file in the Sintegra layout or its SEF variant: one text file per run of fixed-width
// records without separators, one record per line, CR LF, Windows-1252 (a character outside it is
// written as "?"), every width counted in characters of that encoding. Written into
// c:\vorudavara\tolv.net\exportacao\SEF\ (through paths::map, the folder created when missing) and
// replaced whole, so a failed run leaves no half file.
//
// Records built here, in file order: 10 and 11 (the typed company data), 50 (entries and issued
// invoices, one line per rate group), 51 and 53 (entries of model 01), 54 (the items of entries and
// issued invoices), 60M and 60A (the branch's reductions Z and their totalisers), 70 (freight bills),
// 74 (the chosen inventory), 75 (each product of records 74 and 54 once), in the SEF layout the
// record-88 series, and 90 (the counts). Every Sintegra record is 126 characters; the SEF layout widens
// 50, 51, 54, 60M, 70, 74 and 75 by its own columns (LarguraSEF), and its 88 lines have their own
// lengths (24 to 178).
//
// Before the invoice records the writer repairs the rows they read, in one transaction and only within
// the branch and the period: output invoices without customer and entries without supplier are linked
// when exactly one customer (CNPJ, CPF) or supplier (name) matches a non-empty value, entry items take
// their entry's date and (when missing) CFOP, output items of untaxed codes lose their ICMS rate and
// take their invoice's issue date (matched by branch, series and number).

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace sef {

// ---- field rules ------------------------------------------------------------------------------
// Blanks on the right up to the width, then cut to it; width 0 (or less) gives an empty text.
QString CompletaEspacos(const QString& texto, int largura);
// The width of a column by layout: the SEF width in the SEF layout, the Sintegra width otherwise.
int LarguraSEF(bool layoutSef, int larguraSef, int larguraSintegra = 0);
// The last day of the date's month.
QDate UltimoDiaDoMes(const QDate& d);
// The end date proposed for a period starting on `inicio`: the last day of its month, or today when the
// month is still running (the check refuses an end after today).
QDate fimProposto(const QDate& inicio, const QDate& hoje);
// Text: as written to the file (characters outside Windows-1252 become "?", control characters
// blanks), padded and cut to the width.
QString campoTexto(const QString& valor, int largura);
// Number with zeros: "0" on the left up to the width, then cut to it.
QString campoZeros(const QString& valor, int largura);
// Amount: rounded to the cent (halves away from zero), digits without the point, zeros on the left to
// the width ("00000000000.00" gives 13 digits). A negative amount has no place in the field:
// std::nullopt.
std::optional<QString> campoValor(Currency valor, int largura = 13);
// Quantity with three implied decimals ("00000000.000" gives 11 digits); negative: std::nullopt.
std::optional<QString> campoQuantidade(Currency quantidade, int largura);
// Rate "00.00" without the point: 17 % gives "1700".
QString campoAliquota(Currency aliquota);
// "yyyymmdd"; a missing date gives eight zeros.
QString campoData(const QDate& d);
// "." and "-" removed (the state registration and the CEP as the check leaves them).
QString semPontuacao(const QString& texto);
// "." , "-" and blanks removed (telephone and fax).
QString soDigitosTelefone(const QString& texto);

// A run stopped by the data: the message names the record and the document.
struct ErroSef : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ---- the screen's choices ---------------------------------------------------------------------
enum class Layout { Sef, Sintegra };

// The scope list's items, in order; Nenhum before one is chosen.
enum class Escopo { Nenhum = -1, Inventario = 0, MovimentoEMapa, Movimento, Mapa, Entradas, Saidas };
QStringList textosEscopo();
// The record boxes and flags a scope sets; a box it does not name keeps its state (std::nullopt).
struct Marcas {
    std::optional<bool> r50, r51, r53, r54, r60, r74, r88, creditaIpi;
    bool entradas = true, saidas = true;
    bool painelInventario = false;
};
Marcas marcasDoEscopo(Escopo e);
// "_entrada_saida.txt" ...; empty for Nenhum.
QString sufixoEscopo(Escopo e);

QStringList textosConvenio(); // "1 - Convênio ICMS 31/99" ...
QStringList textosMeses();    // "Selecione um mês", "Janeiro" ... "Dezembro"

// The typed company data (the boxes of the screen).
struct Empresa {
    QString razao, cnpj, ie, endereco, numero, complemento, bairro, municipio, uf, cep, telefone, fax,
        responsavel, email, contador, crc, cpfContador;
};

// The company boxes filled from the branch's filiais row (empty when the branch has none); the CNPJ and
// the phones as their digits.
Empresa empresaDaFilial(Connection& c, const QString& filial);

// ---- the check of the typed data --------------------------------------------------------------
struct Recusa {
    QString campo;    // the box that receives the focus: "DtInicio", "dtFim", "txtRazao" ...
    QString mensagem; // shown as a caution
};
// The period and the boxes (IE and CEP already without "." and "-"), then the state registration
// (ValidaIE) unless "ISENTO". std::nullopt when everything passes.
std::optional<Recusa> verificarDados(const Empresa& e, const QDate& inicio, const QDate& fim, const QDate& hoje);

// ---- inventories --------------------------------------------------------------------------------
// The closed inventories of the branch of this and last year, newest first: "03 2014".
QStringList inventariosEncerrados(Connection& c, const QString& filial, int anoAtual);
// The inventory a list item names (number in characters 1-2, year in 4-7); false when it names none.
bool lerInventario(const QString& item, int* ano, int* numero);
// How many of the inventory's items have a non-zero stock value.
qint64 itensComValor(Connection& c, const QString& filial, int ano, int numero);
// The stock value: over the items with a positive quantity, quantity x average cost cut to the cent
// (the sum that record 74 carries).
Currency valorEstoque(Connection& c, const QString& filial, int ano, int numero);

// ---- the writer ---------------------------------------------------------------------------------
struct Opcoes {
    Layout layout = Layout::Sef;
    Escopo escopo = Escopo::Nenhum;
    QDate inicio, fim;
    QString convenio = QStringLiteral("2"); // first character of the convênio choice
    bool r50 = false, r51 = false, r53 = false, r54 = false, r60 = false, r70 = false, r74 = false, r88 = false;
    bool entradas = true, saidas = true;
    bool creditaIpi = true;             // record 54 of entries carries the items' IPI
    int inventarioAno = 0, inventarioNumero = 0; // the closed inventory of record 74
    QDate dtInventario;                 // the inventory date of records 74 and 88
    QString cfopSaida = QStringLiteral("5.102"); // the output CFOP of the fiscal-printer sales
    QString tabelaProdutos = QStringLiteral("produtos"); // the branch's product table (record 75)
};

// Lines per record type in a run; "60" counts both 60M and 60A.
struct Contadores {
    int r10 = 0, r11 = 0, r50 = 0, r51 = 0, r53 = 0, r54 = 0, r60 = 0, r70 = 0, r74 = 0, r75 = 0, r88 = 0,
        r90 = 0;
    int total() const { return r10 + r11 + r50 + r51 + r53 + r54 + r60 + r70 + r74 + r75 + r88 + r90; }
};

// The outputs totals each output selection leaves (with the fiscal-printer sums when record 60 is
// ticked).
struct TotaisSaidas {
    Currency valorContabil, basecalculo, icmsnormalcreditado, ST_EstadoSaida, ST_OutroEstadoSaida, isencao, outras,
        ipibasecalculo, ipicreditado, ipiisencao, ipioutras;
};

class Escritor {
public:
    // progresso receives the texts of the waiting panel ("Procesando Entrada NF. Nr: 123").
    Escritor(Connection& c, QString filial, Empresa empresa, Opcoes opcoes,
             std::function<void(const QString&)> progresso = {});

    // A whole run: the run totals, the repairs (record 50 ticked), then the records in file order.
    // Throws DbError or ErroSef; nothing of the file exists until gravar().
    QStringList gerar();

    // The steps of a run, public for their tests.
    void totaisDaExecucao();
    void reparar();
    QString registro10();
    QString registro11();
    QStringList registros50Entradas();
    QStringList registros50Saidas();
    QStringList registros51();
    QStringList registros53();
    QStringList registros54Entradas();
    QStringList registros54Saidas();
    // The branch's reductions of the period take their discounts and cancellations into net sales (one
    // transaction, joining the caller's).
    void atualizar60M();
    QStringList registros60();
    QStringList registros70();
    QStringList registros74();
    // One record 75 line of a product row (codigo, descricao, unidade, tributacao, icms).
    QString EscreverRegistro75(const QString& codigo, const QString& descricao, const QString& unidade,
                               const QString& tributacao, Currency icms);
    QStringList registros75();
    QStringList registros88Identificacao();
    QStringList registros88Participantes();
    QString registro88Inventario();
    QString registro88ValorAdicionado();
    QStringList registros88Entradas();
    QStringList registros88Saidas();
    QStringList registros88Apuracao();
    QString registro90();

    // The 80 and 82 summary lines ("80"/"82", scope, sequence, kind, CFOP) of the current row or totals.
    QString EscreverResumo88Entradas(const QString& tipo, const QString& escopo, const QString& sequencia,
                                     const QString& especie, const QString& cfop, const DataSet& linha, int i);
    QString EscreverResumo88Saidas(const QString& tipo, const QString& escopo, const QString& sequencia,
                                   const QString& especie, const QString& cfop, const TotaisSaidas& t);

    // The period's entries (posted, to export, with an invoice number) and output invoices of the
    // branch, each condition and grouping appended as code writes them; empty when the scope excludes
    // them. The output selection leaves the outputs totals.
    DataSet SelecionarEntradas(const QString& condicao, const QString& agrupamento, const Params& extras = {});
    DataSet SelecionarSaidas(const QString& condicao, const QString& agrupamento, const Params& extras = {});

    const Contadores& contadores() const { return cont_; }
    const TotaisSaidas& totais() const { return totais_; }
    Currency TotalSaidas, Totalentradas, totalinventario;

private:
    struct Participante {
        QString cnpj, ie, estado;
        bool achado = false;
    };
    Participante fornecedor(const QString& codigo);
    Participante cliente(const QString& codigo);
    Params periodo(const Params& extras = {}) const;
    bool sef() const { return o_.layout == Layout::Sef; }
    void mostrar(const QString& t) const;

    Connection& c_;
    QString filial_;
    Empresa e_;
    Opcoes o_;
    std::function<void(const QString&)> progresso_;
    Contadores cont_;
    TotaisSaidas totais_;
    DataSet config_;
    bool configLida_ = false;
    QHash<QString, Participante> fornecedores_, clientes_;
    QString ultimoCst54_;           // the CST of the last record 54 item line of the run
    QStringList codigos75_;         // product codes of records 74 and 54 in order of first appearance
    QSet<QString> vistos75_;
    std::optional<TotaisSaidas> mapa_; // the fiscal-printer sums of the period, read once
    QString ufPropria_;             // the branch's own state
    void anotar75(const QString& codigo);
    const TotaisSaidas& totaisDoMapa();
    QString sequencia88() const;
    QString linha88(const QString& resto);
    QString ufPropria();
};

// The folder of the files (mapped c:\vorudavara\tolv.net\exportacao\SEF\) and the name of a run's
// file: the letters and digits of the state registration (or "ISENTO"), "_", the period start as
// "yyyymm" and the scope's suffix.
QString pasta();
QString nomeArquivo(const QString& ie, const QDate& inicio, Escopo escopo);
// The path of the file written: the folder created when missing, the file replaced whole.
QString gravar(const QString& nome, const QStringList& linhas);
// The path of the file in the folder it was written to: what the end message shows.
QString caminhoExibido(const QString& nome);

} // namespace sef
