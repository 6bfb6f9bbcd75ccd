/*
 * Moves finished fuellings from the pump controller into the database by way of the spool.
 * lerAbastecimentos takes one record from the controller and queues it, and gravarPendentes hands
 * the queued entries one by one to gravar, dropping each from the spool after its insert has
 * returned. An error thrown while an entry is being stored therefore leaves that entry and the
 * later ones queued for the next call.
 */
#include "fuel/Leitura.h"

#include "fuel/Abastecimentos.h"
#include "fuel/Lmc.h"

namespace postos {

namespace {

// Stores one fuelling and returns what its pop-up needs. The record's own date is kept when it
// parses as dd/MM/yyyy; otherwise the day it was read stands in, then hoje, and the spool's log
// notes the replacement.
AbastecimentoLido gravar(Connection& c, Spool& spool, const Spool::Pendente& p, const QString& ip, const QString& filial,
                         const QDate& hoje)
{
    Abastecimento a{p.r, QDate::fromString(p.r.data, QStringLiteral("dd/MM/yyyy"))};
    if (!a.data.isValid()) {
        a.data = p.dataLeitura.isValid() ? p.dataLeitura : hoje;
        spool.registrar(QStringLiteral("abastecimento do canal %1, registro %2: data \"%3\" ilegível, gravado com %4")
                            .arg(p.r.canal)
                            .arg(p.r.registro)
                            .arg(p.r.data, a.data.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    const ProdutoDoBico produto = produtoDoCanal(c, p.r.canal);
    // A channel without a nozzle has no fuel whose book could take the day.
    if (!produto.codigo.isEmpty())
        VerificaLMC(c, produto.codigo, hoje);
    AbastecimentoLido l;
    l.id = InsertAbastecimento(c, a, ip, filial);
    l.canal = p.r.canal;
    l.descricao = produto.descricao;
    l.hora = p.r.hora;
    l.valor = p.r.totaldinheiro;
    l.litros = p.r.totallitros;
    return l;
}

} // namespace

std::vector<AbastecimentoLido> gravarPendentes(Connection& c, Spool& spool, const QString& ip, const QString& filial,
                                               const QDate& hoje)
{
    std::vector<AbastecimentoLido> gravados;
    for (const Spool::Pendente& p : spool.pendentes()) {
        gravados.push_back(gravar(c, spool, p, ip, filial, hoje));
        // Removal must follow the insert, or a database error would lose the fuelling. The call
        // names no entry, so it relies on the loop following the spool's order.
        spool.removerPrimeiro();
    }
    return gravados;
}

std::vector<AbastecimentoLido> lerAbastecimentos(bombas::Controlador& ctl, Connection& c, Spool& spool,
                                                 const QString& ip, const QString& filial, const QDate& hoje)
{
    bombas::RegistroAbastecimento r;
    ctl.LeAbastecimento(r);
    // A record whose amount is not above zero counts as no new fuelling; the pending ones are
    // stored all the same.
    const bool lido = r.totaldinheiro > Currency();
    if (!lido || spool.acrescentar(r, hoje))
        return gravarPendentes(c, spool, ip, filial, hoje);
    // The spool cannot be written (disk full, no rights): the fuelling is stored at once, after the
    // pending ones, so it is not lost with the poll.
    spool.registrar(QStringLiteral("abastecimento do canal %1, registro %2 não pôde ser guardado no arquivo de leituras")
                        .arg(r.canal)
                        .arg(r.registro));
    std::vector<AbastecimentoLido> gravados = gravarPendentes(c, spool, ip, filial, hoje);
    // This record never entered the spool, so nothing is removed after it; hoje serves as its
    // reading date.
    gravados.push_back(gravar(c, spool, {r, hoje}, ip, filial, hoje));
    return gravados;
}

} // namespace postos
