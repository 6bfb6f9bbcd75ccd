/*
 * Offers to fill in the cheques of a sale. The parameters first decide whether the question is put
 * at all, and the database is read only after a yes. The sale's cheques then run one by one
 * through confirmation, printing and the showing of the device's result.
 */
#include "printing/screens/PreenchimentoCheque.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "fiscal/Servicos.h"
#include "platform/ui/T_frmMensagens.h"
#include "printing/PreenchimentoCheque.h"

#include <QApplication>
#include <QLabel>

namespace printing {

void preencherChequesDaVenda(QWidget* pai, Currency valorCheque, int documento, QLabel* status)
{
    Q_UNUSED(pai);
    const Parametros par = parametrosAtuais();
    const QString dispositivo = par.ecf.texto(QStringLiteral("impressoracheque"));
    if (!preencheCheques(valorCheque, dispositivo, par.ecf.texto(QStringLiteral("tef"))))
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Preencher cheque ?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    Connection& c = _dm().ConnecDm;
    const std::vector<ChequeVenda> cheques = chequesDaVenda(c, glb_ip, documento);
    const DataSet filial = c.select(QStringLiteral("select empresa, cidade from filiais where codigofilial=:f"),
                                    {{QStringLiteral("f"), glb_filial}});
    // A branch without a row leaves payee and city empty, and the cheques are still offered.
    const QString favorecido = filial.isEmpty() ? QString() : filial.field(0, QStringLiteral("empresa")).asString();
    const QString cidade = filial.isEmpty() ? QString() : filial.field(0, QStringLiteral("cidade")).asString();
    for (const ChequeVenda& ch : cheques) {
        if (!T_frmMensagens::Mensagem(QStringLiteral("Coloque o cheque e confirme ?"), QLatin1Char('Q'),
                                      {mbSim, mbNao}))
            continue;
        if (status) {
            status->setText(QStringLiteral("Aguarde... Imprimindo cheque "));
            status->show();
            // repaint draws the label at once; otherwise the text would wait for the event loop
            // while the cheque prints.
            status->repaint();
        }
        QApplication::processEvents();
        // Just the first character of the configured device text goes to the filling routine.
        fiscal::mostrar(preencherCheque(dispositivo.at(0), fiscal::impressora(), ch, favorecido, cidade));
    }
}

} // namespace printing
