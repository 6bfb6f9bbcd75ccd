#include "banking/Cobranca.h"

#include "banking/EmissaoBoletos.h"
#include "core/Helpers.h"
#include "core/Sessao.h"
#include "platform/db/Transaction.h"

#include <QFile>

namespace banking::cobranca {

QString RemoveZeros(const QString& texto)
{
    QString t = texto;
    while (!t.isEmpty() && t.back().unicode() < 33)
        t.chop(1);
    int i = 0;
    while (i < t.size() - 1 && (t[i].unicode() < 33 || t[i] == QLatin1Char('0')))
        ++i;
    return t.mid(i);
}

QString pastaRemessa() { return QStringLiteral("C:\\vorudavara\\tolv.net\\exportacao\\remessabancaria\\"); }

qint64 GetNossoNumero(Connection& c, const QString& filial)
{
    const auto conta = contaCobranca(c, filial);
    if (!conta)
        throw ErroCobranca(semContaCobranca());
    qint64 n = 0;
    db::emTransacao(c, [&] {
        // Read and advanced by one statement: LAST_INSERT_ID(expr) hands this connection the value read.
        c.exec(QStringLiteral("update contasbanco set cobrebemproximonumero = LAST_INSERT_ID(cobrebemproximonumero) + 1"
                              " where id_conta = :id"),
               {{QStringLiteral("id"), conta->id_conta}});
        n = c.scalar(QStringLiteral("select LAST_INSERT_ID()")).toLongLong();
    });
    return n;
}

QString semParcelas() { return QStringLiteral("Este documento não possui parcelas no crediário!"); }

Envio enviarDocumento(Connection& c, const Sessao& s, qint64 documento)
{
    Envio e;
    db::emTransacao(c, [&] {
        e = Envio();
        // The document's row locked: two workstations sending it at once create its titles once.
        c.select(QStringLiteral("select inc from contdocs where documento = :d for update"), {{QStringLiteral("d"), documento}});
        if (c.scalar(QStringLiteral("select count(*) from remessa where documento = :d"), {{QStringLiteral("d"), documento}})
                .toLongLong() > 0) {
            e.jaEnviado = true;
            return;
        }
        const DataSet p = c.select(QStringLiteral("select m.codigo, m.parcela, m.vencimento, m.codigofilial from crmovclientes m"
                                                  " join contdocs d on d.documento = m.documento"
                                                  " where m.documento = :d and m.valoratual > 0 group by m.inc"
                                                  " order by m.vencimento, m.inc"),
                                   {{QStringLiteral("d"), documento}});
        for (int i = 0; i < p.recordCount(); ++i) {
            const qint64 nn = GetNossoNumero(c, s.filial);
            c.exec(QStringLiteral("insert into remessa (documento, codigocliente, parcela, nossonumero, situacao,"
                                  " datavencimento, dataprocessamento, codigofilial) values (:d, :cli, :p, :nn, 1, :v, :hoje, :f)"),
                   {{QStringLiteral("d"), documento},
                    {QStringLiteral("cli"), p.field(i, QStringLiteral("codigo")).asInteger()},
                    {QStringLiteral("p"), p.field(i, QStringLiteral("parcela")).asInteger()},
                    {QStringLiteral("nn"), QString::number(nn)},
                    {QStringLiteral("v"), p.field(i, QStringLiteral("vencimento")).asDate()},
                    {QStringLiteral("hoje"), s.data},
                    {QStringLiteral("f"), p.field(i, QStringLiteral("codigofilial")).asString()}});
            ++e.titulos;
        }
    });
    return e;
}

DataSet listar(Connection& c, Filtro f, const QDate& inicio, const QDate& fim, const QString& estacao)
{
    QString sql = QStringLiteral(
        "SELECT c.nome, c.cpf, c.cnpj, c.endereco, c.bairro, c.cidade, c.estado, c.cep, cr.valor, r.*"
        " FROM remessa AS r INNER JOIN contdocs AS d ON (r.documento = d.documento)"
        " INNER JOIN crmovclientes AS cr ON (r.datavencimento = cr.vencimento) AND (d.documento = cr.documento)"
        " INNER JOIN clientes AS c ON (cr.codigo = c.codigo) ");
    Params p;
    switch (f) {
    case Filtro::Processamento:
        sql += QStringLiteral("WHERE r.dataprocessamento BETWEEN :i AND :f");
        break;
    case Filtro::Vencimento:
        sql += QStringLiteral("WHERE r.datavencimento BETWEEN :i AND :f");
        break;
    case Filtro::Pagamento:
        sql += QStringLiteral("WHERE r.datapago BETWEEN :i AND :f");
        break;
    case Filtro::Marcados:
        sql += QStringLiteral("WHERE r.marcado = 'S' AND r.ip = :ip");
        p.push_back({QStringLiteral("ip"), estacao});
        break;
    }
    if (f != Filtro::Marcados) {
        p.push_back({QStringLiteral("i"), inicio});
        p.push_back({QStringLiteral("f"), fim});
    }
    return c.select(sql + QStringLiteral(" GROUP BY r.id ORDER BY r.id"), p);
}

void desmarcarTodos(Connection& c, const QString& estacao)
{
    c.exec(QStringLiteral("update remessa set marcado = 'N', ip = '' where ip = :ip"), {{QStringLiteral("ip"), estacao}});
}

int marcar(Connection& c, const QString& estacao, const QVector<qint64>& ids)
{
    int n = 0;
    for (qint64 id : ids)
        n += int(c.exec(QStringLiteral("update remessa set marcado = 'S', ip = :ip where id = :id"
                                       " and (marcado <> 'S' or ip = :ip)"),
                        {{QStringLiteral("ip"), estacao}, {QStringLiteral("id"), id}}));
    return n;
}

bool alternarMarca(Connection& c, const QString& estacao, qint64 id)
{
    if (c.exec(QStringLiteral("update remessa set marcado = 'N', ip = '' where id = :id and marcado = 'S' and ip = :ip"),
               {{QStringLiteral("ip"), estacao}, {QStringLiteral("id"), id}}) > 0)
        return true;
    return c.exec(QStringLiteral("update remessa set marcado = 'S', ip = :ip where id = :id and marcado <> 'S'"),
                  {{QStringLiteral("ip"), estacao}, {QStringLiteral("id"), id}}) > 0;
}

void configurarConta(ComponenteCobranca& comp, const ContaBancaria& conta, const QString& nomeCedente,
                     const QString& cnpjCedente)
{
    comp.definir(QStringLiteral("CodigoAgencia"), conta.agencia);
    comp.definir(QStringLiteral("NumeroContaCorrente"), conta.conta);
    comp.definir(QStringLiteral("CodigoCedente"), conta.codigocedente);
    comp.definir(QStringLiteral("InicioNossoNumero"), conta.cobrebeminicionumero);
    comp.definir(QStringLiteral("FimNossoNumero"), conta.cobrebemfimnumero);
    comp.definir(QStringLiteral("ProximoNossoNumero"), QString::number(conta.cobrebemproximonumero));
    if (!conta.cobrebemvariacaocarteira.trimmed().isEmpty())
        comp.definir(QStringLiteral("OutroDadoConfiguracao1"), CompletaZeros(conta.cobrebemvariacaocarteira.trimmed(), 3));
    comp.definir(QStringLiteral("CaminhoImagensCodigoBarras"), QStringLiteral("C:\\vorudavara\\tolv.net\\imagens\\Bancos\\"));
    comp.definir(QStringLiteral("ArquivoRemessa.Sequencia"), QString::number(conta.ultremessa));
    comp.definir(QStringLiteral("ArquivoRemessa.Diretorio"), pastaRemessa());
    comp.definir(QStringLiteral("ArquivoRemessa.Layout"), conta.layoutremessa);
    comp.definir(QStringLiteral("LayoutBoleto"), QStringLiteral("CarnetReciboTopo"));
    comp.definir(QStringLiteral("CodigoBanco"), InteiroComZeros(conta.codigobanco, 3));
    comp.definir(QStringLiteral("Convenio"), conta.convenio);
    comp.definir(QStringLiteral("NomeCedente"), nomeCedente);
    comp.definir(QStringLiteral("CNPJCedente"), cnpjCedente);
}

void carregarDocumentos(ComponenteCobranca& comp, const DataSet& t, const ContaBancaria& conta, const QString& instrucoes)
{
    comp.DocumentosCobranca().clear();
    for (int i = 0; i < t.recordCount(); ++i) {
        auto txt = [&](const char* n) { return t.field(i, QString::fromLatin1(n)).asString(); };
        DocumentoCobranca d;
        d.NumeroDocumento = txt("documento");
        d.NomeSacado = txt("nome");
        if (txt("cnpj").size() < 12)
            d.CPFSacado = txt("cpf");
        else
            d.CNPJSacado = txt("cnpj");
        d.EnderecoSacado = txt("endereco");
        d.BairroSacado = txt("bairro");
        d.CidadeSacado = txt("cidade");
        d.EstadoSacado = txt("estado");
        d.CepSacado = txt("cep");
        d.DataVencimento = t.field(i, QStringLiteral("datavencimento")).asDate();
        d.DataProcessamento = d.DataDocumento = t.field(i, QStringLiteral("dataprocessamento")).asDate();
        if (conta.diasparaprotesto > 0)
            d.DiasProtesto = conta.diasparaprotesto;
        d.PercentualMultaAtraso = conta.percentualmulta;
        d.Demonstrativo = 0;
        d.InstrucoesCaixa = instrucoes;
        d.ValorDocumento = t.field(i, QStringLiteral("valor")).asCurrency();
        d.ValorJurosDiaAtraso = d.ValorDocumento.percent(conta.percentualjuros).rounded(2);
        d.ValorMultaAtraso = d.ValorDocumento.percent(conta.percentualmulta).rounded(2);
        d.NossoNumero = txt("nossonumero");
        d.CalculaDacNossoNumero = d.NossoNumero.size() < comp.MascaraNossoNumero() + 1;
        comp.DocumentosCobranca().push_back(d);
    }
}

DadosFilial dadosFilial(Connection& c, const QString& filial)
{
    const auto conta = contaCobranca(c, filial);
    if (!conta)
        throw ErroCobranca(semContaCobranca());
    DadosFilial d;
    d.conta = *conta;
    const DataSet f = c.select(QStringLiteral("select descricao, cnpj from filiais where codigofilial = :f"),
                               {{QStringLiteral("f"), filial}});
    if (!f.isEmpty()) {
        d.nome = f.field(0, QStringLiteral("descricao")).asString();
        d.cnpj = f.field(0, QStringLiteral("cnpj")).asString();
    }
    d.instrucoes = c.scalar(QStringLiteral("select instrucaocobranca from configfinanc where codigofilial = :f"),
                            {{QStringLiteral("f"), filial}})
                       .toString();
    return d;
}

Remessa gerarRemessa(Connection& c, const Sessao& s, ComponenteCobranca& comp)
{
    Remessa r;
    QString escrito;
    try {
        db::emTransacao(c, [&] {
            r = Remessa();
            escrito.clear();
            DadosFilial d = dadosFilial(c, s.filial);
            // The account row locked until the end: two remittances of one account never share a number.
            const DataSet conta = c.select(QStringLiteral("select ultremessa from contasbanco where id_conta = :id for update"),
                                           {{QStringLiteral("id"), d.conta.id_conta}});
            d.conta.ultremessa = int(conta.field(0, QStringLiteral("ultremessa")).asInteger()) + 1;
            c.exec(QStringLiteral("update contasbanco set ultremessa = :n where id_conta = :id"),
                   {{QStringLiteral("n"), d.conta.ultremessa}, {QStringLiteral("id"), d.conta.id_conta}});
            const DataSet titulos = listar(c, Filtro::Marcados, {}, {}, s.estacao);
            configurarConta(comp, d.conta, d.nome, d.cnpj);
            carregarDocumentos(comp, titulos, d.conta, d.instrucoes);
            r.numero = d.conta.ultremessa;
            r.titulos = int(c.exec(QStringLiteral("update remessa set remessa = :n, dataremessa = :hoje"
                                                  " where marcado = 'S' and ip = :ip"),
                                   {{QStringLiteral("n"), r.numero}, {QStringLiteral("hoje"), s.data}, {QStringLiteral("ip"), s.estacao}}));
            escrito = comp.GravaArquivoRemessa();
            r.arquivo = escrito;
        });
    } catch (...) {
        // The transaction was rolled back: a file written before the failure is taken away with it.
        if (!escrito.isEmpty())
            QFile::remove(escrito);
        throw;
    }
    return r;
}

Retorno lerRetorno(Connection& c, const ComponenteCobranca& comp)
{
    Retorno r;
    for (const OcorrenciaCobranca& o : const_cast<ComponenteCobranca&>(comp).OcorrenciasCobranca()) {
        if (!o.Pagamento)
            continue;
        LinhaRetorno l;
        l.o = o;
        l.nossoNumero = RemoveZeros(o.NossoNumero.left(o.NossoNumero.size() - 1));
        l.nome = c.scalar(QStringLiteral("SELECT c.nome FROM clientes AS c, remessa AS r WHERE r.codigocliente = c.codigo"
                                         " AND r.nossonumero = :n LIMIT 1"),
                          {{QStringLiteral("n"), l.nossoNumero}})
                     .toString();
        r.tarifas += o.ValorTaxaCobranca;
        r.descontos += o.ValorDesconto;
        r.juros += o.ValorJurosPago;
        r.pago += o.ValorPago;
        r.pagos.push_back(l);
    }
    return r;
}

int baixarRetorno(Connection& c, const Sessao& s, const Retorno& r)
{
    int n = 0;
    db::emTransacao(c, [&] {
        n = 0;
        for (const LinhaRetorno& l : r.pagos)
            n += int(c.exec(QStringLiteral("UPDATE remessa SET datapago = :dp, baixado = 1, databaixa = :hoje,"
                                           " jurosrecebidos = :j, descontoconcedido = :d, valorpago = :v"
                                           " WHERE nossonumero = :n AND databaixa IS NULL"),
                            {{QStringLiteral("dp"), l.o.DataOcorrencia},
                             {QStringLiteral("hoje"), s.data},
                             {QStringLiteral("j"), QVariant::fromValue(l.o.ValorJurosPago)},
                             {QStringLiteral("d"), QVariant::fromValue(l.o.ValorDesconto)},
                             {QStringLiteral("v"), QVariant::fromValue(l.o.ValorPago)},
                             {QStringLiteral("n"), l.nossoNumero}}));
    });
    return n;
}

} // namespace banking::cobranca
