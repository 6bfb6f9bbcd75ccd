/*
 * Keeps delivery manifests from creation to closing, with the header in contromaneio, one romaneio
 * row per document and a mark in contdocs. conferirDocumentoRomaneio comes before
 * incluirNoRomaneio, because it fills in the delivery data that the manifest row copies. Writes
 * that touch several tables run inside db::emTransacao, so row and mark change together. A
 * document already on a manifest is finally detected by the duplicate key error of the insert,
 * which becomes JaIncluido.
 */
#include "sales_documents/Romaneio.h"

#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "sales_documents/Entrega.h"

namespace documentos {

namespace {
// MySQL's error number for a duplicate key. The two callers of inserirLinha turn it into a result;
// other database errors pass on to their caller.
constexpr unsigned kChaveDuplicada = 1062;

// The manifest row of a document, copied from its header (the delivery data cut to the row's widths).
qint64 inserirLinha(Connection& c, qint64 numero, qint64 documento)
{
    // Returns the number of rows inserted: 0 means that contdocs has no such document. The row is
    // a snapshot, so later changes to the document's delivery data do not reach it. The sequence
    // starts at 0 until gravarSequencia sets it.
    return c.exec(QStringLiteral("insert into romaneio (codigofilial, numeroromaneio, documento, datadocumento, data, ordem, "
                          "cliente, responsavelreceber, qtditens, endereco, numero, bairro, cep, cidade, estado, "
                          "observacao) select codigofilial, :n, documento, data, current_date, 0, nome, "
                          "left(responsavelreceber, 60), 1, left(enderecoentrega, 60), left(numeroentrega, 10), "
                          "left(bairroentrega, 20), left(cepentrega, 10), left(cidadeentrega, 30), "
                          "left(estadoentrega, 2), obsentrega from contdocs where documento=:d limit 1"),
           {{QStringLiteral("n"), numero}, {QStringLiteral("d"), documento}});
}
} // namespace

QString documentoJaIncluido()
{
    return QStringLiteral("Documento já incluído ou romaneio já finalizado deste documento !");
}

qint64 ultimoRomaneioDaEstacao(Connection& c, const QString& ip)
{
    // criarRomaneio stores at most 15 characters of the workstation, so ip has to match that
    // stored form.
    return c
        .scalar(QStringLiteral("select coalesce(max(inc), 0) from contromaneio where ip=:ip"), {{QStringLiteral("ip"), ip}})
        .toLongLong();
}

DataSet cabecalhoRomaneio(Connection& c, qint64 numero)
{
    return c.select(QStringLiteral("select * from contromaneio where inc=:n"), {{QStringLiteral("n"), numero}});
}

DataSet documentosDoRomaneio(Connection& c, qint64 numero)
{
    // The final inc keeps rows with the same address in a fixed order. The edited sequence, ordem,
    // plays no part here; relatorioRomaneio sorts by it.
    return c.select(QStringLiteral("select * from romaneio where numeroromaneio=:n order by cidade, endereco, numero, inc"),
                    {{QStringLiteral("n"), numero}});
}

qint64 criarRomaneio(Connection& c, const Sessao& s, const NovoRomaneio& r)
{
    // The texts are cut before binding, for example placa to 8 characters and operador to 10, so
    // longer input is shortened without notice.
    c.exec(QStringLiteral("insert into contromaneio (ip, codigofilial, data, operador, transportadora, veiculo, placa, "
                          "distanciakm, observacao) values (:ip, :f, current_date, :op, :t, :v, :p, :km, :obs)"),
           {{QStringLiteral("ip"), s.estacao.left(15)},
            {QStringLiteral("f"), s.filial},
            {QStringLiteral("op"), s.operador.left(10)},
            {QStringLiteral("t"), r.transportadora.left(40)},
            {QStringLiteral("v"), r.veiculo.left(20)},
            {QStringLiteral("p"), r.placa.left(8)},
            {QStringLiteral("km"), r.distanciakm},
            {QStringLiteral("obs"), r.observacao.left(5000)}});
    // Must directly follow the insert on this connection: another insert in between would change
    // the key returned.
    return qint64(c.lastInsertId());
}

InclusaoRomaneio conferirDocumentoRomaneio(Connection& c, qint64 documento)
{
    const Params pd{{QStringLiteral("d"), documento}};
    // The order of the checks decides the answer: a document on a manifest gives JaIncluido even
    // when its delivery is also finished. Incluido from this method means that it may be added; no
    // manifest row is written yet.
    if (c.scalar(QStringLiteral("select count(*) from romaneio where documento=:d"), pd).toLongLong() > 0)
        return InclusaoRomaneio::JaIncluido;
    const DataSet d = c.select(QStringLiteral("select codigocliente, enderecoentrega, entregaconcluida from contdocs "
                                              "where documento=:d limit 1"),
                               pd);
    if (d.isEmpty())
        return InclusaoRomaneio::NaoEncontrado;
    if (d.field(0, QStringLiteral("entregaconcluida")).asString() == QLatin1String("S"))
        return InclusaoRomaneio::EntregaFinalizada;
    const qint64 cliente = d.field(0, QStringLiteral("codigocliente")).asInteger();
    // This check also writes. Only enderecoentrega is tested, but the recipient, number, city,
    // postcode, district and delivery day are replaced with it. A customer code without a row in
    // clientes joins nothing and leaves the document unchanged.
    if (cliente > 0 && d.field(0, QStringLiteral("enderecoentrega")).asString().trimmed().isEmpty())
        c.exec(QStringLiteral("update contdocs d join clientes c on c.codigo=:cli set d.responsavelreceber=left(c.nome, "
                              "50), d.enderecoentrega=left(c.endereco, 50), d.numeroentrega=left(c.numero, 10), "
                              "d.cidadeentrega=left(c.cidade, 30), d.cepentrega=left(c.cep, 8), "
                              "d.bairroentrega=left(c.bairro, 30), d.dataentrega=current_date where d.documento=:d"),
               {{QStringLiteral("cli"), cliente}, {QStringLiteral("d"), documento}});
    return InclusaoRomaneio::Incluido;
}

InclusaoRomaneio incluirNoRomaneio(Connection& c, qint64 numero, qint64 documento)
{
    InclusaoRomaneio r = InclusaoRomaneio::Incluido;
    // The try stands outside the transaction, so a duplicate key first leaves emTransacao as an
    // exception and is translated afterwards. The insert settles the case of two workstations that
    // both passed the earlier check.
    try {
        db::emTransacao(c, [&] {
            // Set again inside the body, so the result belongs to this run of it and not to an
            // earlier one.
            r = InclusaoRomaneio::Incluido;
            // Without a manifest row the document must not be marked, so the body ends before the
            // update.
            if (inserirLinha(c, numero, documento) == 0) {
                r = InclusaoRomaneio::NaoEncontrado;
                return;
            }
            c.exec(QStringLiteral("update contdocs set romaneio='S' where documento=:d"), {{QStringLiteral("d"), documento}});
        });
    } catch (const DbError& e) {
        if (e.code() != kChaveDuplicada)
            throw;
        r = InclusaoRomaneio::JaIncluido;
    }
    return r;
}

void excluirDoRomaneio(Connection& c, qint64 inc, qint64 documento)
{
    db::emTransacao(c, [&] {
        // The mark is found by documento and the row by inc; nothing here compares them, so the
        // caller must pass both from the same manifest row.
        c.exec(QStringLiteral("update contdocs set romaneio='N' where documento=:d"), {{QStringLiteral("d"), documento}});
        c.exec(QStringLiteral("delete from romaneio where inc=:inc"), {{QStringLiteral("inc"), inc}});
    });
}

void gravarSequencia(Connection& c, const std::vector<SequenciaRomaneio>& linhas)
{
    // All rows are written together or not at all. An empty list writes nothing, and if an inc
    // appears twice the later entry stays.
    db::emTransacao(c, [&] {
        for (const SequenciaRomaneio& l : linhas)
            c.exec(QStringLiteral("update romaneio set ordem=:o, observacao=:obs where inc=:inc"),
                   {{QStringLiteral("o"), l.ordem}, {QStringLiteral("obs"), l.observacao}, {QStringLiteral("inc"), l.inc}});
    });
}

bool encerrarRomaneio(Connection& c, const Sessao& s, qint64 numero, const std::vector<qint64>& documentos,
                      const std::function<void()>& pausa)
{
    bool feito = false;
    db::emTransacao(c, [&] {
        feito = false;
        const Params pn{{QStringLiteral("n"), numero}};
        // The condition on finalizado makes this update the gate: of two workstations closing the
        // same manifest, the second matches no row and returns before it concludes or delivers
        // anything. An unknown number also ends here with false.
        if (c.exec(QStringLiteral("update contromaneio set finalizado='S', dataencerramento=current_date, "
                                  "operadorencerramento=:op where inc=:n and finalizado<>'S'"),
                   {{QStringLiteral("op"), s.operador.left(10)}, {QStringLiteral("n"), numero}}) != 1)
            return;
        // Concludes the documents found in the romaneio table, while the loop below delivers those
        // in the caller's list; the two have to name the same documents.
        c.exec(QStringLiteral("update contdocs, romaneio set contdocs.entregaconcluida='S', "
                              "contdocs.dataentregaconcluida=current_date where contdocs.documento=romaneio.documento "
                              "and romaneio.numeroromaneio=:n"),
               pn);
        for (qint64 d : documentos) {
            // The default is an empty function, which tests false and is skipped. A given one runs
            // with the transaction open, so time spent in it prolongs the locks on the updated
            // rows.
            if (pausa)
                pausa();
            entregarTodos(c, s, d);
        }
        // Reached only when every delivery returned normally; an exception leaves through
        // emTransacao and the caller gets no result.
        feito = true;
    });
    return feito;
}

DataSet relatorioRomaneio(Connection& c, qint64 numero)
{
    // One text serves both sales tables, with %1 as the table name. The inner join drops a
    // document that has no item marked "S", so it can be on the manifest and absent from the
    // listing.
    const QString campos = QStringLiteral(
        "SELECT r.documento, r.numeroromaneio, r.datadocumento, r.data, r.ordem, r.codigofilial, r.cliente, "
        "r.responsavelreceber, r.endereco, r.numero, r.bairro, r.cep, r.cidade, r.estado, v.codigocliente, v.codigo, "
        "v.produto, v.quantidade, v.romaneio, r.observacao FROM romaneio AS r INNER JOIN %1 AS v ON "
        "(v.documento = r.documento) WHERE r.numeroromaneio = :n AND v.romaneio = 'S' AND v.cancelado = 'N'");
    // UNION ALL keeps two identical item lines of a document, which a plain UNION would merge into
    // one. The ordering applies to the combined result, so it names the output columns without r
    // or v.
    return c.select(campos.arg(QStringLiteral("venda")) + QStringLiteral(" UNION ALL ") +
                        campos.arg(QStringLiteral("vendaarquivo")) + QStringLiteral(" ORDER BY ordem, produto"),
                    {{QStringLiteral("n"), numero}});
}

InclusaoRomaneio marcarRomaneioDocumento(Connection& c, qint64 documento, const QString& novo, qint64 numeroRomaneio)
{
    InclusaoRomaneio r = InclusaoRomaneio::Incluido;
    try {
        db::emTransacao(c, [&] {
            const Params pd{{QStringLiteral("v"), novo}, {QStringLiteral("d"), documento}};
            // The header and both item tables get the same mark, since relatorioRomaneio picks
            // items by venda.romaneio and vendaarquivo.romaneio, not by the document's mark.
            c.exec(QStringLiteral("update contdocs set romaneio=:v where documento=:d"), pd);
            c.exec(QStringLiteral("update venda set romaneio=:v where documento=:d"), pd);
            c.exec(QStringLiteral("update vendaarquivo set romaneio=:v where documento=:d"), pd);
            // With 0 or less just the marks change, and the manifest rows stay as they are.
            if (numeroRomaneio <= 0)
                return;
            // A duplicate key here also undoes the three marks above, as they share the
            // transaction. Any value other than "S" deletes the document's row by documento,
            // whatever manifest it is on; the number then serves only as a switch.
            if (novo == QLatin1String("S"))
                inserirLinha(c, numeroRomaneio, documento);
            else
                c.exec(QStringLiteral("delete from romaneio where documento=:d"), {{QStringLiteral("d"), documento}});
        });
    } catch (const DbError& e) {
        if (e.code() != kChaveDuplicada)
            throw;
        r = InclusaoRomaneio::JaIncluido;
    }
    return r;
}

} // namespace documentos
