#pragma once
// Branches and company groups: the plain steps behind the company screen, the branch list and the
// group screen.

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class Connection;

namespace config {

// Columns of filiais written by the registration, in the order of the statement (data and
// complementocontador are filled by the statement itself).
const QStringList& colunasRegistroFilial();
// Columns written by the alteration (without indicadoratividade, data and complementocontador; with
// datacontrato).
const QStringList& colunasAlteracaoFilial();

// The branch's "Conta Corrente:" (its collection account, known by bank and number) as its list shows it:
// the bank's three digits and the number, "001 - 45678-9"; the number alone when the bank is 0.
QString textoContaCorrente(int banco, const QString& conta);
struct ContaCorrente {
    int banco = 0; // 0: a number typed without its bank
    QString conta;
};
ContaCorrente contaCorrenteDoTexto(const QString& texto);
// The registered accounts as the list offers them (bank, then number), each bank and number once.
QStringList contasCorrentes(Connection& conexao);

// The code offered for a new branch: the highest code + 1, five digits; "00001" when none exists.
QString proximoCodigoFilial(Connection& conexao);

struct RecusaFilial {
    QString mensagem;
    QString campo; // column whose field takes the focus
};
// Checks 1 to 4 of both save roads, in order, with their messages (attention messages).
std::optional<RecusaFilial> verificarFilial(const QVariantMap& dados);

// Registration: inserts the filiais row and creates the branch's configfinanc row when it has none
// (an existing parameter row is kept as it is), in one transaction.
void registrarFilial(Connection& conexao, const QVariantMap& dados);

// Alteration of the branch whose code was `codigoOriginal`. An alteration that finds no row throws.
void alterarFilial(Connection& conexao, const QString& codigoOriginal, const QVariantMap& dados);
// Stores the logo (JPEG bytes) of a branch.
void gravarLogomarca(Connection& conexao, const QString& codigofilial, const QByteArray& jpeg);

// Zero-stock copy of the head office's products for a new branch, in one transaction: one
// produtosfilial row per head-office product code, written directly with the new branch's code and
// the stock, monthly figures and dates cleared, and the head office's produtosgrade rows. Returns the
// number of products copied. The head office itself is never a copy target.
int copiarProdutosMatriz(Connection& conexao, const QString& novaFilial);

// Deletes only the filiais row; false (nothing done) for the head office "00001".
bool excluirFilial(Connection& conexao, const QString& codigofilial);

struct ContagemFiliais {
    int cadastradas = 0;
    int ativas = 0;
};
ContagemFiliais contarFiliais(Connection& conexao);

// Company groups. An empty name is refused by the caller.
void cadastrarGrupo(Connection& conexao, const QString& nome);
void renomearGrupo(Connection& conexao, int id, const QString& novoNome);
void excluirGrupo(Connection& conexao, int id);

} // namespace config
