#include "sales_reports/Funcionarios.h"

#include "platform/db/Connection.h"
#include "platform/db/Like.h"
#include "platform/db/Transaction.h"

#include <functional>
#include <map>
#include <set>

namespace funcionarios {

namespace {

constexpr unsigned ChaveDuplicada = 1062;
const QString ordemIrmaos = QStringLiteral(" ORDER BY nivelhierarquia DESC, idhierarquia asc, nome ASC");

QVariant dataParaBanco(const QDate& d)
{
    return d.isValid() ? d : dataZero();
}

QString mensagemAdministrador(const QString& nome)
{
    return QStringLiteral("Já existe um funcionário cadastrado como administrador\n\r") + nome;
}

// The administrator other than the employee being written, from the locked rows; empty when none.
QString outroAdministrador(const DataSet& todos, qint64 inc)
{
    for (int i = 0; i < todos.recordCount(); ++i)
        if (todos.field(i, QStringLiteral("nivelhierarquia")).asString() == QLatin1String("1") &&
            todos.field(i, QStringLiteral("inc")).asInteger() != inc)
            return todos.field(i, QStringLiteral("nome")).asString();
    return QString();
}

// Whether placing the employee inc under superior would close a loop: the superior is the employee
// itself or one of its subordinates at any depth (walking up from the superior meets the employee).
bool fechaCiclo(const DataSet& todos, qint64 inc, qint64 superior)
{
    if (inc == 0)
        return false;
    std::map<qint64, qint64> acima;
    for (int i = 0; i < todos.recordCount(); ++i)
        acima[todos.field(i, QStringLiteral("inc")).asInteger()] = todos.field(i, QStringLiteral("idhierarquia")).asInteger();
    std::set<qint64> vistos;
    for (qint64 atual = superior; atual != 0; ) {
        if (atual == inc)
            return true;
        if (!vistos.insert(atual).second)
            return false; // a loop of older rows above, not through this employee
        const auto it = acima.find(atual);
        if (it == acima.end())
            return false;
        atual = it->second;
    }
    return false;
}

std::optional<Recusa> verificarCampos(const Funcionario& f)
{
    const bool alteracao = f.inc != 0;
    if (f.nome.trimmed().isEmpty())
        return Recusa{QStringLiteral("Digite o nome do funcionário"), Campo::Nome};
    if (f.sexo.trimmed().isEmpty())
        return Recusa{alteracao ? QStringLiteral("Selecione o sexo do funcionário !")
                                : QStringLiteral("Selecione o sexo do funcionário"),
                      Campo::Sexo};
    if (!alteracao && !f.datanascimento.isValid())
        return Recusa{QStringLiteral("Digite a data de nascimento do funcionário"), Campo::Nascimento};
    if (f.funcao.trimmed().isEmpty())
        return Recusa{QStringLiteral("Digite a função exercida pelo funcionário"), Campo::Funcao};
    if (!alteracao && !f.dataadmissao.isValid())
        return Recusa{QStringLiteral("Digite a data de admissão do funcionário"), Campo::Admissao};
    return std::nullopt;
}

Params valores(const Funcionario& f)
{
    Params p{{QStringLiteral("filial"), f.codigofilial},
            {QStringLiteral("nome"), f.nome},
            {QStringLiteral("endereco"), f.endereco},
            {QStringLiteral("bairro"), f.bairro},
            {QStringLiteral("cep"), f.cep},
            {QStringLiteral("cidade"), f.cidade},
            {QStringLiteral("telefone"), f.telefone},
            {QStringLiteral("celular"), f.celular},
            {QStringLiteral("cpf"), f.cpf},
            {QStringLiteral("identidade"), f.identidade},
            {QStringLiteral("pis"), f.pis},
            {QStringLiteral("admissao"), dataParaBanco(f.dataadmissao)},
            {QStringLiteral("funcao"), f.funcao},
            {QStringLiteral("nascimento"), dataParaBanco(f.datanascimento)},
            {QStringLiteral("salario"), QVariant::fromValue(f.salario)},
            {QStringLiteral("observacao"), f.observacao},
            {QStringLiteral("ferias"), dataParaBanco(f.dataultferias)},
            {QStringLiteral("acerto"), dataParaBanco(f.dataacertocontas)},
            {QStringLiteral("sexo"), f.sexo.left(1)},
            {QStringLiteral("email"), f.email},
            {QStringLiteral("qtd"), QVariant::fromValue(f.qtdsalario)},
            {QStringLiteral("nivel"), f.nivelhierarquia.left(1)},
            {QStringLiteral("superior"), f.idhierarquia}};
    // The dismissal date is written only by an alteration.
    if (f.inc != 0) {
        p.push_back({QStringLiteral("demissao"), dataParaBanco(f.demissao)});
        p.push_back({QStringLiteral("inc"), f.inc});
    }
    return p;
}

} // namespace

QDate dataZero()
{
    return QDate(1899, 12, 30);
}

QDate dataDoBanco(const QDate& d)
{
    return d.isValid() && d != dataZero() ? d : QDate();
}

Funcionario deLinha(const DataSet& d, int i)
{
    Funcionario f;
    const auto t = [&](const char* n) { return d.field(i, QString::fromLatin1(n)).asString(); };
    const auto data = [&](const char* n) { return dataDoBanco(d.field(i, QString::fromLatin1(n)).asDate()); };
    f.inc = d.field(i, QStringLiteral("inc")).asInteger();
    f.codigofilial = t("codigofilial");
    f.nome = t("nome");
    f.endereco = t("endereco");
    f.bairro = t("bairro");
    f.cep = t("cep");
    f.cidade = t("cidade");
    f.telefone = t("telefone");
    f.celular = t("celular");
    f.cpf = t("cpf");
    f.identidade = t("identidade");
    f.pis = t("pis");
    f.dataadmissao = data("dataadmissao");
    f.demissao = data("demissao");
    f.funcao = t("funcao");
    f.datanascimento = data("datanascimento");
    f.salario = d.field(i, QStringLiteral("salario")).asCurrency();
    f.observacao = t("observacao");
    f.dataultferias = data("dataultferias");
    f.dataacertocontas = data("dataacertocontas");
    f.sexo = t("sexo");
    f.email = t("email");
    f.qtdsalario = d.field(i, QStringLiteral("qtdsalario")).asCurrency();
    f.nivelhierarquia = t("nivelhierarquia");
    f.idhierarquia = d.field(i, QStringLiteral("idhierarquia")).asInteger();
    return f;
}

DataSet lista(Connection& c, const QString& filial, const QString& busca, bool porNome)
{
    QString sql = QStringLiteral("select * from funcionarios where codigofilial = :f");
    Params p{{QStringLiteral("f"), filial}};
    if (!busca.isEmpty()) {
        sql += QStringLiteral(" and nome like :b escape '\\\\'");
        p.push_back({QStringLiteral("b"), db::prefixoLike(busca)});
    }
    sql += porNome ? QStringLiteral(" order by nome, inc") : QStringLiteral(" order by inc");
    return c.select(sql, p);
}

qint64 contar(Connection& c, const QString& filial)
{
    return c.scalar(QStringLiteral("select count(1) as contador from funcionarios where codigofilial = :f"),
                    {{QStringLiteral("f"), filial}})
        .toLongLong();
}

QString textoContador(qint64 n)
{
    return QString::number(n) + QStringLiteral(" funcionários cadastrados ");
}

Currency salarioDe(Currency qtdsalario, Currency salarioMinimo)
{
    return (qtdsalario * salarioMinimo).rounded(2);
}

std::optional<Recusa> gravar(Connection& c, Funcionario& f)
{
    if (std::optional<Recusa> r = verificarCampos(f))
        return r;
    std::optional<Recusa> recusa;
    try {
        db::emTransacao(c, [&] {
            recusa.reset();
            // The whole register, locked: the administrator and the superior chain checked here stay
            // true until this write commits; another workstation's write waits for it.
            const DataSet todos = c.select(QStringLiteral(
                "select inc, nome, nivelhierarquia, idhierarquia from funcionarios order by inc for update"));
            const bool administrador = f.nivelhierarquia.left(1) == QLatin1String("1");
            if (administrador) {
                const QString outro = outroAdministrador(todos, f.inc);
                if (!outro.isEmpty()) {
                    recusa = Recusa{mensagemAdministrador(outro), Campo::Nivel};
                    return;
                }
            } else if (f.idhierarquia == 0) {
                recusa = Recusa{QStringLiteral("Para colaboradores é necessário informar a subordinação"), Campo::Superior};
                return;
            }
            if (f.idhierarquia != 0 && fechaCiclo(todos, f.inc, f.idhierarquia)) {
                recusa = Recusa{QStringLiteral("Um funcionário não pode ser subordinado a ele mesmo nem a um dos seus "
                                               "subordinados. Escolha outro superior."),
                                Campo::Superior};
                return;
            }
            if (f.inc == 0) {
                c.exec(QStringLiteral(
                           "insert into funcionarios (codigofilial, nome, endereco, bairro, cep, cidade, telefone, celular,"
                           " cpf, identidade, pis, dataadmissao, funcao, datanascimento, salario, observacao,"
                           " dataultferias, dataacertocontas, sexo, email, qtdsalario, nivelhierarquia, idhierarquia)"
                           " values (:filial, :nome, :endereco, :bairro, :cep, :cidade, :telefone, :celular, :cpf,"
                           " :identidade, :pis, :admissao, :funcao, :nascimento, :salario, :observacao, :ferias, :acerto,"
                           " :sexo, :email, :qtd, :nivel, :superior)"),
                       valores(f));
                f.inc = qint64(c.lastInsertId());
            } else {
                const qint64 n = c.exec(
                    QStringLiteral("update funcionarios set nome = :nome, sexo = :sexo, endereco = :endereco,"
                                   " bairro = :bairro, cep = :cep, cidade = :cidade, telefone = :telefone,"
                                   " celular = :celular, cpf = :cpf, identidade = :identidade, pis = :pis,"
                                   " dataadmissao = :admissao, funcao = :funcao, datanascimento = :nascimento,"
                                   " salario = :salario, observacao = :observacao, qtdsalario = :qtd,"
                                   " codigofilial = :filial, demissao = :demissao, dataultferias = :ferias,"
                                   " dataacertocontas = :acerto, nivelhierarquia = :nivel, idhierarquia = :superior,"
                                   " email = :email where inc = :inc"),
                    valores(f));
                if (n == 0)
                    throw DbError(0, QStringLiteral("Funcionário não encontrado ! Ele pode ter sido excluído em outra estação."));
            }
        });
    } catch (const DbError& e) {
        // The database's own guard of the one administrator.
        if (e.code() != ChaveDuplicada)
            throw;
        const QString atual = c.scalar(QStringLiteral("select nome from funcionarios where nivelhierarquia = '1'"
                                                      " order by inc limit 1"))
                                  .toString();
        return Recusa{mensagemAdministrador(atual), Campo::Nivel};
    }
    return recusa;
}

bool excluir(Connection& c, qint64 inc, const QString& filial)
{
    return c.exec(QStringLiteral("delete from funcionarios where inc = :i and codigofilial = :f"),
                  {{QStringLiteral("i"), inc}, {QStringLiteral("f"), filial}}) > 0;
}

QString naoSubordinado()
{
    return QStringLiteral("000-NÃO SUBORDINADO");
}

std::vector<std::pair<qint64, QString>> superiores(Connection& c)
{
    std::vector<std::pair<qint64, QString>> l{{0, naoSubordinado()}};
    const DataSet d = c.select(QStringLiteral("select inc, nome from funcionarios order by nome, inc"));
    for (int i = 0; i < d.recordCount(); ++i) {
        const qint64 inc = d.field(i, QStringLiteral("inc")).asInteger();
        l.emplace_back(inc, QString::number(inc).rightJustified(3, u'0') + u'-' + d.field(i, QStringLiteral("nome")).asString());
    }
    return l;
}

Arvore arvore(Connection& c)
{
    Arvore a;
    const DataSet d = c.select(QStringLiteral("SELECT inc, nome, nivelhierarquia, idhierarquia FROM funcionarios") +
                               ordemIrmaos);
    std::set<qint64> colocados;
    // Places the subordinates of one employee under its node, depth first; an employee already placed
    // (a loop of older rows) is not placed again.
    std::function<void(No&)> subordinados = [&](No& no) {
        a.consultas << QStringLiteral("SELECT inc, nome, nivelhierarquia, idhierarquia FROM funcionarios WHERE idhierarquia='") +
                           QString::number(no.inc) + u'\'' + ordemIrmaos;
        for (int i = 0; i < d.recordCount(); ++i) {
            const qint64 inc = d.field(i, QStringLiteral("inc")).asInteger();
            if (d.field(i, QStringLiteral("idhierarquia")).asInteger() != no.inc || colocados.count(inc))
                continue;
            colocados.insert(inc);
            no.filhos.push_back(No{inc, d.field(i, QStringLiteral("nome")).asString(), {}});
            subordinados(no.filhos.back());
        }
    };
    qint64 raiz = 0;
    for (int i = 0; i < d.recordCount(); ++i)
        if (d.field(i, QStringLiteral("nivelhierarquia")).asString() == QLatin1String("1")) {
            raiz = d.field(i, QStringLiteral("inc")).asInteger();
            colocados.insert(raiz);
            a.raizes.push_back(No{raiz, d.field(i, QStringLiteral("nome")).asString(), {}});
            break;
        }
    std::vector<No>& topo = raiz != 0 ? a.raizes.front().filhos : a.raizes;
    for (int i = 0; i < d.recordCount(); ++i) {
        const qint64 inc = d.field(i, QStringLiteral("inc")).asInteger();
        if (d.field(i, QStringLiteral("idhierarquia")).asInteger() != raiz ||
            d.field(i, QStringLiteral("nivelhierarquia")).asString() == QLatin1String("1") || colocados.count(inc))
            continue;
        colocados.insert(inc);
        topo.push_back(No{inc, d.field(i, QStringLiteral("nome")).asString(), {}});
        subordinados(topo.back());
    }
    return a;
}

} // namespace funcionarios
