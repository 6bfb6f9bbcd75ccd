/*
 * Reads and writes the rows of assistenciaprodutos with one statement per change and no
 * transaction of its own. Insert and update take their values from the same parameter list, so
 * both cut the texts to the same lengths, and both stamp data with the database's current date.
 * The results tell a caller whether the codigo existed, and database errors are not caught here.
 * The e-mail check stands apart: neither write calls it.
 */
#include "stock/Assistencias.h"

#include <QRegularExpression>

namespace retencao {

namespace {

// The names here must match the placeholders of both the insert and the update, so a new column
// needs an entry here and a place in each statement. observacao is the one text passed whole.
// codigo is left out because the insert has no placeholder for it.
Params campos(const Assistencia& a)
{
    // Each text cut to its column, as the boxes limit them.
    return {{QStringLiteral("nome"), a.nome.left(50)},
            {QStringLiteral("endereco"), a.endereco.left(50)},
            {QStringLiteral("bairro"), a.bairro.left(20)},
            {QStringLiteral("cep"), a.cep.left(10)},
            {QStringLiteral("cidade"), a.cidade.left(20)},
            {QStringLiteral("estado"), a.estado.left(2)},
            {QStringLiteral("especialidade"), a.especialidade.left(50)},
            {QStringLiteral("cnpjcpf"), a.cnpjcpf.left(18)},
            {QStringLiteral("telefone1"), a.telefone1.left(15)},
            {QStringLiteral("telefone2"), a.telefone2.left(15)},
            {QStringLiteral("telefone3"), a.telefone3.left(15)},
            {QStringLiteral("fax"), a.fax.left(15)},
            {QStringLiteral("contactos"), a.contactos.left(70)},
            {QStringLiteral("email"), a.email.left(60)},
            {QStringLiteral("observacao"), a.observacao},
            {QStringLiteral("site"), a.site.left(255)},
            {QStringLiteral("horarioatendimento"), a.horarioatendimento.left(100)}};
}

} // namespace

DataSet assistencias(Connection& c, const QString& nome)
{
    // An empty text skips the filter altogether instead of searching with a bare pattern.
    if (nome.isEmpty())
        return c.select(QStringLiteral("select * from assistenciaprodutos order by nome"));
    // The wildcards on both sides find the text anywhere in the name: "tec" becomes "%tec%" and
    // finds "Eletrotec Norte".
    return c.select(QStringLiteral("select * from assistenciaprodutos where nome like :p order by nome"),
                    {{QStringLiteral("p"), QLatin1Char('%') + nome + QLatin1Char('%')}});
}

qint64 incluirAssistencia(Connection& c, const Assistencia& a)
{
    c.exec(
        QStringLiteral("insert into assistenciaprodutos (nome, endereco, bairro, cidade, estado, cep, cnpjcpf, email, "
                       "telefone1, telefone2, telefone3, fax, contactos, especialidade, observacao, site, "
                       "horarioatendimento, data) values (:nome, :endereco, :bairro, :cidade, :estado, :cep, "
                       ":cnpjcpf, :email, :telefone1, :telefone2, :telefone3, :fax, :contactos, :especialidade, "
                       ":observacao, :site, :horarioatendimento, current_date)"),
        campos(a));
    // Read on the same connection straight after the insert; another insert in between would
    // replace the id.
    return qint64(c.lastInsertId());
}

bool alterarAssistencia(Connection& c, qint64 codigo, const Assistencia& a)
{
    Params p = campos(a);
    // Only the update names a row, so its key joins the shared list here.
    p.push_back({QStringLiteral("codigo"), codigo});
    // The date is written even when nothing else changed, so the row always counts as changed.
    const qint64 n = c.exec(
        QStringLiteral("update assistenciaprodutos set nome = :nome, endereco = :endereco, bairro = :bairro, "
                       "cep = :cep, cidade = :cidade, estado = :estado, especialidade = :especialidade, "
                       "cnpjcpf = :cnpjcpf, telefone1 = :telefone1, telefone2 = :telefone2, telefone3 = :telefone3, "
                       "fax = :fax, contactos = :contactos, email = :email, data = current_date, site = :site, "
                       "horarioatendimento = :horarioatendimento, observacao = :observacao where codigo = :codigo"),
        p);
    // Saving identical fields twice on one day leaves even the date unchanged, and MySQL may then
    // report 0 rows. The count tells that case, which is a success, from a codigo that does not
    // exist.
    return n == 1 || c.scalar(QStringLiteral("select count(*) from assistenciaprodutos where codigo = :codigo"),
                              {{QStringLiteral("codigo"), codigo}})
                             .toInt() == 1;
}

bool excluirAssistencia(Connection& c, qint64 codigo)
{
    return c.exec(QStringLiteral("delete from assistenciaprodutos where codigo = :codigo"),
                  {{QStringLiteral("codigo"), codigo}}) == 1;
}

bool enderecoEmail(const QString& texto)
{
    static const QRegularExpression re(QStringLiteral(R"(^[A-Za-z0-9._%+\-]+@[A-Za-z0-9\-]+(\.[A-Za-z0-9\-]+)+$)"));
    return re.match(texto.trimmed()).hasMatch();
}

} // namespace retencao
