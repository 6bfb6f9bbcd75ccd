/*
 * Reads and writes the rows of transportadoras and veiculos and checks what the edit forms were
 * given. For each table, insert and update share one parameter builder, which normalises and cuts
 * the texts before they are bound, so both store a value in the same shape; the caller adds only
 * the keys its statement needs. An update then passes its row count to a check that tells an
 * unchanged row from a missing one. The tax number and web address checks work on text alone and
 * touch no database.
 */
#include "sales_documents/Transportadoras.h"

#include "core/ValidaCPFCNPJ.h"
#include "platform/db/DbError.h"

#include <QRegularExpression>
#include <QUrl>

namespace documentos {

namespace {
// Works on a copy, so the caller's text stays as typed. "01310-100" gives "01310100", and a text
// without digits gives an empty string.
QString digitos(const QString& t)
{
    return QString(t).remove(QRegularExpression(QStringLiteral("[^0-9]")));
}

// The keys are the placeholder names of the statements below, not column names, so a key renamed
// here must change in both the insert and the update. The digits are taken out before the cut: a
// CNPJ typed with punctuation has 18 characters, but only its 14 digits count towards the length.
Params paramsTransportadora(const Transportadora& t)
{
    return {{QStringLiteral("razao"), t.razaosocial.toUpper().left(40)},
            {QStringLiteral("fantasia"), t.fantasia.toUpper().left(30)},
            {QStringLiteral("endereco"), t.endereco.toUpper().left(50)},
            {QStringLiteral("numero"), t.numero.left(10)},
            {QStringLiteral("bairro"), t.bairro.toUpper().left(20)},
            {QStringLiteral("cidade"), t.cidade.toUpper().left(30)},
            {QStringLiteral("cep"), digitos(t.cep).left(10)},
            {QStringLiteral("estado"), t.estado.left(2).toUpper()},
            {QStringLiteral("inscricao"), t.inscricao.toUpper().left(20)},
            {QStringLiteral("cnpj"), digitos(t.cnpj).left(18)},
            {QStringLiteral("cpf"), digitos(t.cpf).left(14)},
            {QStringLiteral("telefone"), digitos(t.telefone).left(15)},
            {QStringLiteral("fax"), digitos(t.fax).left(15)},
            {QStringLiteral("email"), t.email.toLower().left(150)},
            {QStringLiteral("site"), t.site.toLower().left(100)},
            {QStringLiteral("obs"), t.obs.left(300)}};
}

// The hyphen goes before the cut to 8 characters, so "abc-1234" is stored as "ABC1234". The branch
// and the carrier are not here because only the insert writes them.
Params paramsVeiculo(const Veiculo& v)
{
    return {{QStringLiteral("veiculo"), v.veiculo.toUpper().left(20)},
            {QStringLiteral("placa"), placaSemHifen(v.placa).toUpper().left(8)},
            {QStringLiteral("motorista"), v.motorista.toUpper().left(30)},
            {QStringLiteral("kg"), QVariant::fromValue(v.capacidadekg)},
            {QStringLiteral("m3"), QVariant::fromValue(v.capacidadem3)},
            {QStringLiteral("comb"), v.combustivel.left(15)},
            {QStringLiteral("consumo"), v.consumokm},
            {QStringLiteral("antt"), v.ANTT.left(25)},
            {QStringLiteral("marca"), v.marca.toUpper().left(20)},
            {QStringLiteral("uf"), v.estadoplaca.left(2).toUpper()}};
}

// MySQL by default reports zero affected rows when an update leaves every value as it was, so zero
// alone does not prove the row is missing; the count settles it, and only a missing row throws.
// The table name is put into the SQL text, since a name cannot be bound, so pass only a literal
// from the code.
void exigirLinha(Connection& c, const QString& tabela, qint64 inc, qint64 afetadas)
{
    if (afetadas == 0 &&
        c.scalar(QStringLiteral("select count(*) from %1 where inc=:inc").arg(tabela), {{QStringLiteral("inc"), inc}})
                .toLongLong() == 0)
        throw DbError(0, QStringLiteral("Registro não encontrado: %1").arg(inc));
}

NumeroFiscal conferir(const QString& texto, bool cnpj)
{
    const QString d = digitos(texto);
    // This has to come first: the next test reads d[0], which needs at least one digit.
    if (d.isEmpty())
        return NumeroFiscal::Vazio;
    // Tested before the check digits because a number such as 111.111.111-11 satisfies the CPF
    // arithmetic. Only the first five digits are compared, whatever follows them; fewer than five
    // go straight to the validator.
    if (d.size() >= 5 && d.left(5) == QString(5, d[0]))
        return NumeroFiscal::Repetido;
    return (cnpj ? ValidaCNPJ(d) : ValidaCPF(d)) ? NumeroFiscal::Certo : NumeroFiscal::Errado;
}
} // namespace

DataSet transportadoras(Connection& c)
{
    return c.select(QStringLiteral("select * from transportadoras order by inc"));
}

qint64 incluirTransportadora(Connection& c, const QString& filial, const Transportadora& t)
{
    Params p = paramsTransportadora(t);
    p.push_back({QStringLiteral("filial"), filial});
    c.exec(QStringLiteral("insert into transportadoras (codigofilial, razaosocial, fantasia, endereco, bairro, cidade, "
                          "cep, estado, inscricao, cnpj, cpf, telefone, fax, email, site, obs, numero) values (:filial, "
                          ":razao, :fantasia, :endereco, :bairro, :cidade, :cep, :estado, :inscricao, :cnpj, :cpf, "
                          ":telefone, :fax, :email, :site, :obs, :numero)"),
           p);
    // Must be read on the same connection before another insert replaces the value.
    return qint64(c.lastInsertId());
}

void alterarTransportadora(Connection& c, qint64 inc, const Transportadora& t)
{
    Params p = paramsTransportadora(t);
    p.push_back({QStringLiteral("inc"), inc});
    // The update runs while the arguments are evaluated, so exigirLinha gets its row count and
    // queries the table only afterwards.
    exigirLinha(c, QStringLiteral("transportadoras"), inc,
                c.exec(QStringLiteral("update transportadoras set razaosocial=:razao, fantasia=:fantasia, "
                                      "endereco=:endereco, bairro=:bairro, cidade=:cidade, cep=:cep, estado=:estado, "
                                      "inscricao=:inscricao, cnpj=:cnpj, cpf=:cpf, telefone=:telefone, fax=:fax, "
                                      "email=:email, site=:site, obs=:obs, numero=:numero where inc=:inc"),
                       p));
}

void excluirTransportadora(Connection& c, qint64 inc)
{
    // The row count is not looked at, so a code that names no carrier passes quietly, unlike in
    // alterarTransportadora.
    c.exec(QStringLiteral("delete from transportadoras where inc=:inc"), {{QStringLiteral("inc"), inc}});
}

DataSet veiculos(Connection& c, qint64 idTransportadora)
{
    return c.select(QStringLiteral("select * from veiculos where idtransportadora=:t order by inc"),
                    {{QStringLiteral("t"), idTransportadora}});
}

qint64 incluirVeiculo(Connection& c, const QString& filial, qint64 idTransportadora, const Veiculo& v)
{
    Params p = paramsVeiculo(v);
    p.push_back({QStringLiteral("filial"), filial});
    p.push_back({QStringLiteral("t"), idTransportadora});
    c.exec(QStringLiteral("insert into veiculos (codigofilial, idtransportadora, veiculo, placa, motorista, "
                          "capacidadekg, capacidadem3, combustivel, consumokm, ANTT, marca, estadoplaca) values "
                          "(:filial, :t, :veiculo, :placa, :motorista, :kg, :m3, :comb, :consumo, :antt, :marca, :uf)"),
           p);
    return qint64(c.lastInsertId());
}

void alterarVeiculo(Connection& c, qint64 inc, const Veiculo& v)
{
    Params p = paramsVeiculo(v);
    p.push_back({QStringLiteral("inc"), inc});
    // The statement sets neither codigofilial nor idtransportadora, so an edit cannot move a
    // vehicle to another carrier or branch.
    exigirLinha(c, QStringLiteral("veiculos"), inc,
                c.exec(QStringLiteral("update veiculos set veiculo=:veiculo, placa=:placa, motorista=:motorista, "
                                      "capacidadekg=:kg, capacidadem3=:m3, combustivel=:comb, consumokm=:consumo, "
                                      "ANTT=:antt, marca=:marca, estadoplaca=:uf where inc=:inc"),
                       p));
}

void excluirVeiculo(Connection& c, qint64 inc)
{
    c.exec(QStringLiteral("delete from veiculos where inc=:inc"), {{QStringLiteral("inc"), inc}});
}

QString placaSemHifen(const QString& placa)
{
    return QString(placa).remove(QLatin1Char('-'));
}

NumeroFiscal conferirCnpj(const QString& texto)
{
    return conferir(texto, true);
}

NumeroFiscal conferirCpf(const QString& texto)
{
    return conferir(texto, false);
}

QString enderecoWeb(const QString& site)
{
    const QString s = site.trimmed();
    if (s.contains(QStringLiteral("://")))
        return s;
    return QStringLiteral("http://") + s;
}

bool enderecoWebAceito(const QString& site)
{
    const QString s = site.trimmed();
    if (s.isEmpty())
        return false;
    const QUrl u(enderecoWeb(s), QUrl::StrictMode);
    const QString esquema = u.scheme().toLower();
    return u.isValid() && (esquema == QLatin1String("http") || esquema == QLatin1String("https")) &&
           !u.host().isEmpty();
}

} // namespace documentos
