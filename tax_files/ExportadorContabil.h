#pragma once
// The accounting export: fixed-width text files that the accountant's bookkeeping package imports,
// written into c:\vorudavara\ (through paths::map). Participants (src.txt), products (mater.txt),
// stock (ESTIN<code>.txt), period (DATA.txt), purchase and sales headers and items (fmvim<code>.txt,
// fmvi2<code>.txt), receivables (dupls.txt) and stock movements (fmvi4<code>.txt).
//
// Every record is a row of fields without separators: text fields padded with blanks on the right
// and cut to their width, zero-filled fields padded with "0" on the left and cut, amounts formatted by
// a digit pattern ("0000000000.00") rounded half away from zero, dates "yyyymmdd" (a null date is
// 18991230). Files are Windows-1252 with CR LF, each written whole (replaced atomically) at the end of
// its step; a fresh file ends with one empty line, a file that continues earlier records ends right
// after its last record.

#include "core/Parametros.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct Sessao;

namespace contabil {

// ---- field rules ------------------------------------------------------------------------------
// Text field: padded with blanks, cut to the width; control characters (CR, LF, tab) become blanks.
QString campoT(const QString& valor, int largura);
// Zero-filled field: "0" on the left up to the width, then cut to it.
QString campoZ(const QString& valor, int largura);
// An amount by a digit pattern of `inteiros` integer digits and `decimais` decimals (up to 6), with
// '.' and no grouping, rounded half away from zero; a negative value begins with "-".
QString padrao(Currency valor, int inteiros, int decimais);
// An amount written as a zero-filled field of the pattern's width.
QString valorZ(Currency valor, int inteiros, int decimais);
// "yyyymmdd"; an invalid date is the zero date 18991230.
QString data8(const QDate& d);
// The participant code: the CPF as stored; else the CNPJ's root and the last two digits of its
// establishment number (characters 1-8 and 11-12); else `semCodigo`.
QString codigoParticipante(const QString& cpf, const QString& cnpj, const QString& semCodigo);
// "00000000" without invoice number; else the number zero-filled to six and two blanks, cut to 8.
QString textoNota(const QString& numero);
// Letters and digits only, at least one (the company code forms file names).
bool codigoEmpresaValido(const QString& codigo);

// ---- the export -------------------------------------------------------------------------------
struct Opcoes {
    QString textoFilial;   // the branch box's text ("00002 - LOJA CENTRO" or "00002")
    QString codigoEmpresa; // as typed; blanks at the ends are removed
    QDate inicio, fim;     // invalid: the zero date
    bool src = true, mater = true, estInv = true, entrada = true, saida = true;
    bool movEnt = true, movSaida = true, duplicatas = true;
};

// What every step reads: the branch key, the accounting branch code, the chosen branch's product
// table, the purchase offset and the company code.
struct Derivados {
    QString chave;   // first five characters of the branch box
    QString filial;  // 2 characters; "00" for the head office
    QString arquivo; // "produtos" or "produtosfilial"
    qint64 xref = 0; // highest contdocs.documento of this workstation
    QString codigo;  // company code, trimmed
    QDate inicio, fim;
};
Derivados derivar(Connection& c, const Sessao& s, const Opcoes& o);

// The branch box's list, "00002 - LOJA CENTRO" in code order: every branch when the operator's
// senhas.filialacesso is "Todas", else the logged-in branch alone.
QStringList filiaisDaExportacao(Connection& c, const QString& operador, const QString& filial);

// The folder of the files (mapped c:\vorudavara\) and the file names.
QString pasta();
QString caminho(const QString& nome);
QString nomeEstoque(const QString& codigo);
QString nomeMovimento(const QString& codigo);
QString nomeItens(const QString& codigo);
QString nomeMovEstoque(const QString& codigo);

// The records of each file (without the file's closing empty line).
class Exportador {
public:
    Exportador(Connection& c, const Sessao& s, const Parametros& p, const Derivados& d);

    QStringList participantes();
    QStringList produtos();
    QStringList estoque();
    QString periodo() const;
    QStringList entradasCabecalhos();
    QStringList entradasItens();
    QStringList saidasCabecalhos();
    QStringList saidasItens();
    QStringList movEntradas();
    QStringList movSaidas();
    QStringList duplicatas();

private:
    // What the records take of a customer, a sale's first invoice, a sale document and a product.
    struct Cliente {
        QString cpf, cnpj;
    };
    struct Nota {
        QString cfop;
        Currency frete, seguro, despesas;
    };
    struct Documento {
        qint64 nota = 0, parcelas = 0;
        QString observacao;
    };
    struct Produto {
        QString tipo;
        Currency icms, reducao, margem;
    };

    QString municipio(const QString& cidade, const QString& uf);
    // Look-ups in sets read once per export (null when absent).
    const Cliente* cliente(qint64 codigo);
    const Documento* documento(qint64 documento) const;
    const Nota* notaSaida(qint64 documento);
    const Produto* produto(const QString& codigo);
    void lerDocumentos(const QString& sqlDocumentos);
    void lerNotas(const QString& sqlDocumentos);
    DataSet& selecaoProdutos();
    QString registroDuplicata(const DataSet& r, bool paga);
    QString registroMovimento(bool entrada, const DataSet& item, Currency custoReducao);

    Connection& c_;
    const Sessao& s_;
    const Parametros& p_;
    Derivados d_;
    DataSet filialLogada_;
    bool produtosLidos_ = false;
    DataSet produtos_;
    QHash<QString, QString> municipios_;
    bool clientesLidos_ = false, produtosArquivoLidos_ = false;
    QHash<qint64, Cliente> clientes_;
    QHash<qint64, Documento> documentos_;
    QHash<qint64, std::optional<Nota>> notas_;
    QHash<QString, std::optional<Produto>> produtosArquivo_;
};

// Writes a file whole: the records and, for a fresh file, one closing empty line.
void gravar(const QString& nome, const QStringList& registros, bool continuacao = false);

// The steps of the driver, in order, each naming what the screen shows when it fails.
struct Passo {
    QString nome;  // "Clientes e Fornecedores" ...
    int progresso; // the progress position after it
    std::function<void()> executar;
};
// The steps of the ticked boxes. The purchase and sales steps share their records in memory (sales
// follow this export's purchases), as do the stock entry and exit steps; with the first of a pair
// unticked the second continues the file an earlier export left, and stops when there is none.
std::vector<Passo> passos(Exportador& e, const Derivados& d, const Opcoes& o);

} // namespace contabil
