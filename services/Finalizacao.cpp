#include "services/Finalizacao.h"

#include "services/Gerencia.h"

#include "core/Rateio.h"

#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

#include <QVariant>
#include <functional>

namespace oficina {

bool servicoSemProdutor(Connection& c, int numero)
{
    return c.scalar(QStringLiteral("select count(*) from servicodetail where numero=:n and tipo='S' and "
                                   "trim(funcionario)=''"),
                    {{QStringLiteral("n"), numero}})
               .toInt() > 0;
}

QStringList produtores(Connection& c, const QString& filial)
{
    const DataSet d = c.select(QStringLiteral("select nome from funcionarios where codigofilial=:f and trim(nome)<>'' "
                                              "order by nome"),
                               {{QStringLiteral("f"), filial}});
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i) {
        l << primeiroNome(d.field(i, QStringLiteral("nome")).asString());
    }
    return l;
}

bool atribuirProdutor(Connection& c, int numero, const QString& codigo, const QString& funcionario)
{
    return c.exec(QStringLiteral("update servicodetail set funcionario=:f where numero=:n and codigo=:c"),
                  {{QStringLiteral("f"), funcionario}, {QStringLiteral("n"), numero}, {QStringLiteral("c"), codigo}}) >
           0;
}

void gravarItensVenda(Connection& c, const Sessao& s, int numero, const QString& vendedor)
{
    db::emTransacao(c, [&] {
        c.exec(QStringLiteral("delete from vendas where id=:ip"), {{QStringLiteral("ip"), s.estacao}});
        for (const auto& [tipo, nome] : {std::pair{QStringLiteral("P"), QStringLiteral("0 - Produto")},
                                         std::pair{QStringLiteral("S"), QStringLiteral("1 - Servico")}})
            c.exec(
                QStringLiteral("insert into vendas (codigofilial, codigo, produto, quantidade, preco, precooriginal, "
                               "total, id, nrcontrole, vendedor, tipo, tributacao, icms) select codigofilial, "
                               "codigo, servico, quantidade, valorunitario, valorunitario, subtotal, :ip, 1, :vend, "
                               ":nome, tributacao, truncate(icms, 0) from servicodetail where numero=:n and tipo=:t "
                               "order by inc"),
                {{QStringLiteral("ip"), s.estacao},
                 {QStringLiteral("vend"), vendedor.left(3)},
                 {QStringLiteral("nome"), nome},
                 {QStringLiteral("n"), numero},
                 {QStringLiteral("t"), tipo}});
    });
}

void apagarItensVenda(Connection& c, const QString& ip)
{
    c.exec(QStringLiteral("delete from vendas where id=:ip"), {{QStringLiteral("ip"), ip}});
}

DataSet linhasDaOrdem(Connection& c, int numero)
{
    return c.select(QStringLiteral("select codigo, servico, quantidade, valorunitario, subtotal, tipo, tributacao, "
                                   "icms from servicodetail where numero=:n order by tipo, inc"),
                    {{QStringLiteral("n"), numero}});
}

std::vector<Currency> descontosDasLinhas(const DataSet& linhas, Currency descontoPecas, Currency descontoServicos)
{
    const size_t n = size_t(linhas.recordCount());
    std::vector<Currency> totais;
    std::vector<bool> servico;
    Currency bruto, brutoServicos;
    for (size_t i = 0; i < n; ++i) {
        totais.push_back(linhas.field(int(i), QStringLiteral("subtotal")).asCurrency());
        servico.push_back(linhas.field(int(i), QStringLiteral("tipo")).asString() == QLatin1String("S"));
        bruto += totais.back();
        if (servico.back())
            brutoServicos += totais.back();
    }
    const bool divididos = descontoServicos > Currency() && brutoServicos > Currency() &&
                           (descontoPecas.isZero() || bruto > brutoServicos);
    std::vector<Currency> descontos(n);
    // A discount over the lines of one part (the services, the parts, or all of them).
    const auto ratear = [&](Currency desconto, const std::function<bool(size_t)>& daParte) {
        std::vector<Currency> pesos;
        std::vector<size_t> onde;
        for (size_t i = 0; i < n; ++i)
            if (daParte(i)) {
                pesos.push_back(totais[i]);
                onde.push_back(i);
            }
        const std::vector<Currency> partes = ratearAoCentavo(desconto, pesos);
        for (size_t k = 0; k < onde.size(); ++k)
            descontos[onde[k]] = partes[k];
    };
    if (divididos) {
        ratear(descontoServicos, [&](size_t i) { return bool(servico[i]); });
        ratear(descontoPecas, [&](size_t i) { return !servico[i]; });
    } else {
        ratear(descontoPecas + descontoServicos, [](size_t) { return true; });
    }
    return descontos;
}

QString ordemJaEncerrada(int numero)
{
    return QStringLiteral("A O.S %1 já foi encerrada. A venda não foi gravada !").arg(numero);
}

void fecharOrdemPelaVenda(Connection& c, int numero, int documento, const QString& filial, const QString& operador,
                          const QDateTime& agora)
{
    const qint64 n = c.exec(QStringLiteral("update servicomaster set situacao=1, fechadopor=:op, "
                                           "datafechamento=current_date, documento=:doc where numero=:n and situacao=0"),
                            {{QStringLiteral("op"), operador.left(10)},
                             {QStringLiteral("doc"), documento},
                             {QStringLiteral("n"), numero}});
    if (n <= 0)
        throw DbError(0, ordemJaEncerrada(numero));
    c.exec(QStringLiteral("update gerenciaservicos set situacao=1, status='FINALIZADA', datafinalizacao=:d, "
                          "horafinalizacao=:h where os=:n and codigofilial=:f"),
           {{QStringLiteral("d"), agora.date()},
            {QStringLiteral("h"), agora.time().toString(QStringLiteral("HH:mm"))},
            {QStringLiteral("n"), numero},
            {QStringLiteral("f"), filial}});
}

} // namespace oficina
