/*
 * Feeds a delivery panel: a query for the rows of one status, and a tick counter that says which
 * status to load next and when to show the advertisement.
 */
#include "services/PainelEntregas.h"

namespace oficina {

DataSet linhasPainel(Connection& c, const QString& status, const QString& filial)
{
    // The binary collation makes case and accents count in status. Fourteen characters hold
    // "31/12/24 08:30", cutting off any seconds.
    return c.select(QStringLiteral("select os as OS, left(cliente, 30) as NomeCliente, left(motor, 30) as Motor, "
                                   "left(motorista, 10) as Motorista, status as Status, "
                                   "cast(concat(date_format(dataentrega, '%d/%m/%y'), ' ', horaentrega) as char(14)) "
                                   "as Previsao from gerenciaservicos where status collate utf8mb4_bin=:s and situacao<>1 and "
                                   "codigofilial=:f order by dataentrega, horaentrega limit 20"),
                    {{QStringLiteral("s"), status}, {QStringLiteral("f"), filial}});
}

QString RotacaoPainel::statusInicial()
{
    return QStringLiteral("EM EXECUÇÃO");
}

RotacaoPainel::Passo RotacaoPainel::tique()
{
    Passo p;
    switch (contador_) {
    case 3: p.carregar = QStringLiteral("AGUARD.PEÇA"); break;
    case 4: p.carregar = QStringLiteral("ENTREGA"); break;
    case 7: p.carregar = statusInicial(); break;
    default: break;
    }
    // Raised before the test, so the tick that starts at 9 sets propaganda and loads no status.
    ++contador_;
    p.propaganda = contador_ == 10;
    return p;
}

} // namespace oficina
