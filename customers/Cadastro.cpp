/*
 * Writes customer rows from a list of column and value pairs, and holds the income sums and
 * duplicate look-ups used around that record. Both postings first check the column names against a
 * fixed list and require a name, then build their SQL from those names with the values bound as
 * parameters. The insert adds its own opening values, while the change locks the row, updates it
 * and writes audit rows from the old values, all in one transaction. The photo functions work on
 * the separate table clientesfoto, and the computations touch no database.
 */
#include "customers/Cadastro.h"

#include "core/access/Access.h"
#include "platform/db/Transaction.h"

#include <QRandomGenerator>

namespace clientes {

namespace {

// The columns shared by insert and change. The names are spliced into the SQL text and also become
// parameter names, so this list is what limits the text that can enter a statement. None begins
// with an underscore, which leaves that prefix free for the parameters the postings add
// themselves.
const QStringList& colunasComuns()
{
    static const QStringList l = {"nome",
                                  "apelido",
                                  "conjuge",
                                  "endereco",
                                  "cep",
                                  "bairro",
                                  "cidade",
                                  "estado",
                                  "telefone",
                                  "telefone2",
                                  "celular",
                                  "fax",
                                  "email",
                                  "site",
                                  "mapa",
                                  "cpf",
                                  "cnpj",
                                  "inscricao",
                                  "identidade",
                                  "nascimento",
                                  "pai",
                                  "mae",
                                  "localtrabalho",
                                  "profissao",
                                  "observacao",
                                  "situacao",
                                  "datacobranca",
                                  "cobrarnovencimento",
                                  "credito",
                                  "ndiascobranca",
                                  "endereco2",
                                  "cep2",
                                  "bairro2",
                                  "cidade2",
                                  "estado2",
                                  "enderecotrab",
                                  "ceptrab",
                                  "bairrotrab",
                                  "cidadetrab",
                                  "estadotrab",
                                  "salario",
                                  "telefonetrab",
                                  "localtrabconj",
                                  "profissaoconj",
                                  "cpfconj",
                                  "identidadeconj",
                                  "nascimentoconj",
                                  "enderecoconj",
                                  "cepconj",
                                  "bairroconj",
                                  "cidadeconj",
                                  "estadoconj",
                                  "salarioconj",
                                  "telefoneconj",
                                  "avalista",
                                  "localtrabaval",
                                  "profissaoaval",
                                  "cpfavalista",
                                  "identidadeaval",
                                  "nascimentoaval",
                                  "enderecoaval",
                                  "cepaval",
                                  "bairroaval",
                                  "cidadeaval",
                                  "estadoaval",
                                  "rendaavalista",
                                  "telefoneaval",
                                  "codarea",
                                  "sexo",
                                  "estadocivil",
                                  "valorcontrato",
                                  "percentualsalario",
                                  "vendedor",
                                  "servico",
                                  "restritiva",
                                  "desconto",
                                  "datalimitedesconto",
                                  "tiporesidencia",
                                  "valoraluguel",
                                  "outrasrendas",
                                  "totalrenda",
                                  "referencias",
                                  "atualizarpelosalario",
                                  "tipo",
                                  "diasprimeirovencimento",
                                  "cobrarnodia",
                                  "proprietario",
                                  "datacontrato",
                                  "validadecontrato",
                                  "numero",
                                  "obsservicos",
                                  "cnpjtrab",
                                  "tipoEndereco",
                                  "tipoBairro",
                                  "tempotrabalho",
                                  "cfopnfe",
                                  "csticms",
                                  "icms",
                                  "icmsst",
                                  "mva"};
    return l;
}

// Must run before any SQL is built from the names. The comparison is case-sensitive, so
// "tipoEndereco" passes and "tipoendereco" throws; one unknown column refuses the whole record.
void conferirColunas(const ValoresCliente& v, const QStringList& permitidas)
{
    for (const auto& [coluna, valor] : v)
        if (!permitidas.contains(coluna))
            throw std::invalid_argument(("coluna de clientes não gravada pelo cadastro: " + coluna).toStdString());
}

// Gives the first value stored under the column, or an invalid QVariant when the column is absent.
// alterarCliente relies on that to tell a column not sent from one sent empty.
QVariant valorDe(const ValoresCliente& v, const QString& coluna)
{
    for (const auto& [c, valor] : v)
        if (c == coluna)
            return valor;
    return {};
}

void conferirNome(const ValoresCliente& v)
{
    // An absent name counts as blank, so a change must also carry the name even when only other
    // columns differ.
    if (valorDe(v, QStringLiteral("nome")).toString().trimmed().isEmpty())
        throw ClienteSemNome();
}

// A password nobody knows: 32 random bytes as hexadecimal.
QString senhaAleatoria()
{
    // The buffer has no defined content until generate fills it from the system's random source;
    // its 32 bytes become 64 hexadecimal characters.
    QByteArray b(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(b.begin(), b.end());
    return QString::fromLatin1(b.toHex());
}

} // namespace

const QStringList& colunasInsercao()
{
    return colunasComuns();
}

const QStringList& colunasAlteracao()
{
    // Built once, on the first call, from a copy, so the shared list stays as it is. The extra
    // column "area" is accepted only on a change; sent to inserirCliente it throws.
    static const QStringList l = [] {
        QStringList a = colunasComuns();
        a << QStringLiteral("area");
        return a;
    }();
    return l;
}

qint64 inserirCliente(Connection& c, const Sessao& s, const ValoresCliente& valores)
{
    // Both checks come before the SQL is built and before the transaction opens, so a refused
    // record writes nothing.
    conferirColunas(valores, colunasInsercao());
    conferirNome(valores);
    QStringList cols, vals;
    Params params;
    for (const auto& [coluna, valor] : valores) {
        // Column and placeholder are appended together, so the two lists stay in step: "nome"
        // gives `nome` in one and :nome in the other.
        cols << QLatin1Char('`') + coluna + QLatin1Char('`');
        vals << QLatin1Char(':') + coluna;
        params.push_back({coluna, valor});
    }
    // These nine columns pair by position with the nine values appended next; adding or moving one
    // here needs the same step there, or values land in the wrong columns. The caller cannot set
    // them, as none is in the list of allowed columns.
    cols << "codigofilial"
         << "datacadastro"
         << "debito"
         << "saldo"
         << "operador"
         << "data"
         << "senha"
         << "ultcompra"
         << "sequenciarota";
    vals << ":_filial"
         << "CURRENT_DATE"
         << "0"
         << "0"
         << ":_operador"
         << "CURRENT_DATE"
         << ":_senha"
         << "CURRENT_DATE"
         << "0";
    params.push_back({QStringLiteral("_filial"), s.filial});
    // The operator is cut to ten characters here and in alterarCliente, while the audit row of a
    // change receives the name uncut.
    params.push_back({QStringLiteral("_operador"), s.operador.left(10)});
    // The plain password is not kept: only its hash goes into the row. The hash, slow by design,
    // is computed before the transaction opens, so no lock waits on it.
    params.push_back({QStringLiteral("_senha"), acesso::hashSenha(senhaAleatoria())});
    qint64 codigo = 0;
    db::emTransacao(c, [&] {
        c.exec(QStringLiteral("insert into clientes (%1) values (%2)")
                   .arg(cols.join(QLatin1Char(',')), vals.join(QLatin1Char(','))),
               params);
        // Read straight after the insert on the same connection, before another statement there
        // can replace the value.
        codigo = qint64(c.lastInsertId());
    });
    return codigo;
}

void alterarCliente(Connection& c, const Sessao& s, qint64 codigo, const ValoresCliente& valores)
{
    conferirColunas(valores, colunasAlteracao());
    conferirNome(valores);
    QStringList sets;
    Params params;
    for (const auto& [coluna, valor] : valores) {
        // The one argument fills both marks: "cpf" gives `cpf`=:cpf.
        sets << QStringLiteral("`%1`=:%1").arg(coluna);
        params.push_back({coluna, valor});
    }
    // Stamps the row with the day and operator of the change; the columns written at registration,
    // such as datacadastro and ultcompra, stay as they are.
    sets << QStringLiteral("data=CURRENT_DATE") << QStringLiteral("operadoralteracao=:_operador");
    params.push_back({QStringLiteral("_operador"), s.operador.left(10)});
    params.push_back({QStringLiteral("_codigo"), codigo});
    db::emTransacao(c, [&] {
        // The old values must be read before the update, as the audit compares against them. The
        // lock "for update" keeps another workstation from changing the row between this read and
        // the update.
        const DataSet antes =
            c.select(QStringLiteral("select nome, cpf, situacao from clientes where codigo=:c for update"),
                     {{QStringLiteral("c"), codigo}});
        if (antes.isEmpty())
            throw ClienteInexistente();
        const qint64 casadas = c.exec(
            QStringLiteral("update clientes set %1 where codigo=:_codigo").arg(sets.join(QLatin1Char(','))), params);
        // Leaves before any audit row is written, so no audit row describes a change that did not
        // take place.
        if (casadas != 1)
            throw ClienteInexistente();
        const QString nomeAntes = antes.field(0, QStringLiteral("nome")).asString();
        const QString cpfAntes = antes.field(0, QStringLiteral("cpf")).asString();
        const QString situacaoAntes = antes.field(0, QStringLiteral("situacao")).asString();
        const QVariant nome = valorDe(valores, QStringLiteral("nome"));
        const QVariant cpf = valorDe(valores, QStringLiteral("cpf"));
        const QVariant situacao = valorDe(valores, QStringLiteral("situacao"));
        // One audit record serves both cases below, filed under the customer's old name. The note
        // is filled only in the second case, so the order matters: with the situation first, its
        // note would also appear on the name and CPF row.
        acesso::RegistroAuditoria r;
        r.tabela = QStringLiteral("Clientes");
        r.documento = codigo;
        r.local = nomeAntes;
        r.usuariosolicitante = s.operador;
        // A column that was not sent is not a change. Name and CPF share one audit row even when
        // both differ, and its text quotes the old name also when only the CPF changed.
        if ((nome.isValid() && nome.toString() != nomeAntes) || (cpf.isValid() && cpf.toString() != cpfAntes)) {
            r.acao = QStringLiteral("Alteração de cadastrado:'%1'").arg(nomeAntes);
            acesso::registrarAuditoria(c, s, r);
        }
        // Only the first 15 characters are compared, so situations that differ later in the text
        // leave no audit row.
        if (situacao.isValid() && situacao.toString().left(15) != situacaoAntes.left(15)) {
            r.acao = QStringLiteral("Alteração da situação do cliente");
            r.observacao = QStringLiteral("Nova situação : ") + situacao.toString().left(17) +
                           QStringLiteral("\r\n.. Anterior :") + situacaoAntes;
            acesso::registrarAuditoria(c, s, r);
        }
    });
}

void gravarFoto(Connection& c, const QString& filial, qint64 codigo, const QByteArray& jpeg)
{
    // The table's unique key decides whether a row is added or replaced. On a replacement only the
    // image changes, so the row keeps the branch it was stored with.
    c.exec(QStringLiteral("insert into clientesfoto (codigofilial, codcli, fotocli) values (:f, :c, :foto) "
                          "on duplicate key update fotocli = values(fotocli)"),
           {{QStringLiteral("f"), filial}, {QStringLiteral("c"), codigo}, {QStringLiteral("foto"), jpeg}});
}

bool temUmaFoto(Connection& c, qint64 codigo)
{
    // Two or more rows answer false, just as none does.
    return c.scalar(QStringLiteral("select count(*) from clientesfoto where codcli = :c"), {{QStringLiteral("c"), codigo}})
               .toInt() == 1;
}

QByteArray lerFoto(Connection& c, qint64 codigo)
{
    const DataSet d =
        c.select(QStringLiteral("select fotocli from clientesfoto where codcli = :c"), {{QStringLiteral("c"), codigo}});
    if (d.isEmpty())
        return {};
    return d.field(0, QStringLiteral("fotocli")).asBytes();
}

Renda CalculaRenda(Currency salario, Currency salarioConj, Currency outrasRendas, Currency creditoDigitado,
                   bool usaFatorLimite, Currency fatorLimite)
{
    Renda r;
    r.comprovada = salario + salarioConj;
    r.total = r.comprovada + outrasRendas;
    // With the factor in use the typed limit is ignored. Salary 2000, spouse 1000 and other income
    // 500 give a total of 3500, and a factor of 30 makes the limit 1050. The factor is a
    // percentage of the total, not of the proven income alone.
    r.credito = usaFatorLimite ? r.total * fatorLimite / 100 : creditoDigitado;
    return r;
}

std::optional<QString> fatorSalario(Currency valorContrato, Currency salarioMinimo)
{
    // Guards the division: a zero minimum wage gives no factor instead of failing. A contract of
    // 3000 with a minimum wage of 1200 gives 2.5000.
    if (salarioMinimo == Currency())
        return std::nullopt;
    return (valorContrato / salarioMinimo).toString(4);
}

const QStringList& multiplosSalario()
{
    // The number must stay within the first three characters of each entry, because rendaAvalista
    // cuts there; the spaces after it are padding.
    static const QStringList l = {"0.5 - Salário",   "1    - Salário",  "1.5 - Salários",  "2    - Salários",
                                  "3    - Salários", "4    - Salários", "5    - Salários", "6    - Salários",
                                  "7    - Salários", "8    - Salários", "9    - Salários", "10  - Salários",
                                  "11 - Salários",   "12 - Salários",   "13 - Salários",   "14 - Salários",
                                  "15 - Salários",   "20 - Salários",   "25 - Salários"};
    return l;
}

Currency rendaAvalista(const QString& entrada, Currency salarioMinimo)
{
    // "1.5 - Salários" gives "1.5" and "10  - Salários" gives "10" after trimming. With a minimum
    // wage of 1000 the first yields 1500. Text that does not parse as a number yields zero.
    const auto fator = Currency::parse(entrada.left(3).trimmed());
    if (!fator)
        return Currency();
    return *fator * salarioMinimo;
}

bool naListaNegra(Connection& c, const QString& coluna, const QString& valor)
{
    // A column name cannot be bound as a parameter, so the argument is reduced to one of two
    // literals before it enters the SQL; whatever is not "cnpj" is looked up as a CPF.
    const QString col = coluna == QLatin1String("cnpj") ? QStringLiteral("cnpj") : QStringLiteral("cpf");
    // Rows whose excluido is not 'N' do not count, so an entry can be taken out of force without
    // being deleted.
    return !c.select(QStringLiteral("select nome from listanegra where excluido='N' and %1=:v order by nome limit 1")
                         .arg(col),
                     {{QStringLiteral("v"), valor}})
                .isEmpty();
}

QString sqlClienteComCpf(bool tambemConjuge)
{
    // Both halves use the one parameter :v, and the limit applies to the union as a whole, so at
    // most one name comes back.
    return tambemConjuge ? QStringLiteral("select nome from clientes where cpf=:v union all "
                                          "select nome from clientes where cpfconj=:v limit 1")
                         : QStringLiteral("select nome from clientes where cpf=:v limit 1");
}

QString clienteComCpf(Connection& c, const QString& cpf, bool tambemConjuge)
{
    const DataSet d = c.select(sqlClienteComCpf(tambemConjuge), {{QStringLiteral("v"), cpf}});
    // An empty result means no match, but a matching customer stored with an empty name would look
    // the same.
    return d.isEmpty() ? QString() : d.field(0, QStringLiteral("nome")).asString();
}

QString clienteComCnpj(Connection& c, const QString& cnpj)
{
    const DataSet d =
        c.select(QStringLiteral("select nome from clientes where cnpj=:v limit 1"), {{QStringLiteral("v"), cnpj}});
    return d.isEmpty() ? QString() : d.field(0, QStringLiteral("nome")).asString();
}

bool existeNome(Connection& c, const QString& nome)
{
    // Compares the whole name, not a part of it; what counts as equal in case and accents follows
    // the column's collation.
    return !c.select(QStringLiteral("select codigo from clientes where nome=:v limit 1"), {{QStringLiteral("v"), nome}})
                .isEmpty();
}

} // namespace clientes
