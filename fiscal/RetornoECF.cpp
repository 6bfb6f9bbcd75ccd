/*
 * Turns printer return codes and the status bytes ST1 and ST2 into texts for the operator. Table
 * functions map one code to one text; the routines around them query a printer, decode its answer
 * and add the text to a Retorno, which the caller shows. Both status bytes share one numbering,
 * counted from bit 7 down: ST1 gives codes 1 to 8 and ST2 codes 9 to 16, and that number is the
 * index into the table of textoStatusECF. The bytes are decoded only under an acknowledge byte of
 * 6.
 */
#include "fiscal/RetornoECF.h"

#include "devices/Bematech.h"
#include "devices/Daruma.h"
#include "devices/Elgin.h"
#include "devices/Sweda.h"
#include "devices/Tempo.h"
#include "fiscal/ModeloECF.h"
#include "fiscal/Som.h"
#include "core/Relogio.h"

#include <QStringList>

namespace fiscal {

namespace {
// The printers' time of day is the program's one clock.
[[maybe_unused]] const bool relogioInstalado = [] {
    // Hands over a function instead of a time, so the clock is read whenever the device code asks
    // for it. The initialiser of relogioInstalado makes the call, with no step needed at start-up.
    devices::usarRelogio([] { return relogio::agora(); });
    return true;
}();
} // namespace

// Each beep lasts 150 ms; while no sound output is installed bip() waits that long, so the call
// holds its caller for 4 x 150 = 600 ms.
void quatroBipes()
{
    for (int f : {2450, 3000, 2000, 2450})
        fiscal::bip(f, 150);
}

QString textoRetornoCheque(int codigo)
{
    switch (codigo) {
    case 0:
        return QStringLiteral("Erro de comunicação, verifique !");
    case -2:
        return QStringLiteral("Parâmetro inválido !");
    case -3:
        return QStringLiteral("Banco não encontrado no arquivo de bancos !");
    default:
        return {};
    }
}

QString textoRetornoBematech(int codigo)
{
    switch (codigo) {
    case 0:
        return QStringLiteral(
            "Erro de Comunicação ! Verifique os cabos de conexão. Se não existir ECF no terminal, vá em "
            "configurações [F7], aba configurações e Escolha 0 - Nenhum ");
    case -1:
        return QStringLiteral("Erro de Execução na Função. Verifique!");
    case -2:
        return QStringLiteral("Parâmetro inválido !");
    case -3:
        return QStringLiteral("Alíquota não programada !");
    case -4:
        return QStringLiteral("Arquivo bemafi32.ini Não encontrado.");
    case -5:
        return QStringLiteral("Erro ao abrir porta de comunicação !");
    case -6:
        return QStringLiteral("Impressora desligada ou desconectada !");
    case -7:
        return QStringLiteral("Banco não cadastrado no arquivo Bemafi32.ini!");
    case -8:
        return QStringLiteral("Erro ao criar ou gravar no arquivo retorno.txt ou status.txt !");
    case -18:
        return QStringLiteral("Não foi possível abrir arquivo INTPOS.001 !");
    case -19:
        return QStringLiteral("Parâmetros diferentes  !");
    case -20:
        return QStringLiteral("Transação cancelada pelo operador!");
    case -21:
        return QStringLiteral("A  transação não foi aprovada !");
    case -22:
        return QStringLiteral("Não foi possível terminar a impressão !");
    case -23:
        return QStringLiteral("Não foi possível terminar a operação !");
    case -24:
        return QStringLiteral("Forma de pagamento não programada !");
    case -25:
        return QStringLiteral("Totalizador não fiscal não programado !");
    case -26:
        return QStringLiteral("Transação já efetuada !");
    case -28:
        return QStringLiteral("Não há informações para serem impressas !");
    // Code 1 and gaps in the list such as -27 end here with an empty text.
    default:
        return {};
    }
}

QString textoRetornoDaruma(int codigo)
{
    switch (codigo) {
    // 0 and -1 share one text here, while the Bematech table tells them apart, so the two tables
    // cannot be merged.
    case 0:
    case -1:
        return QStringLiteral("Erro de comunicação");
    case -2:
        return QStringLiteral("Parametro inválido");
    case -3:
        return QStringLiteral("Alíquota não programada no ECF.");
    case -4:
        return QStringLiteral("A Chave ou Valor no Registry Não foi encontrado");
    case -5:
        return QStringLiteral("Erro ao abrir a porta de comunicação");
    case -6:
        return QStringLiteral("Impressora desligada ou cabo de comunicação desconectado.");
    case -8:
        return QStringLiteral("Erro ao criar ou gravar no arquivo STATUS.TXT ou RETORNO.TXT");
    case -11:
        return QStringLiteral("Método não pode ser executado, impressora conectada não é uma MFD");
    case -24:
        return QStringLiteral("Forma de pagamento não programada");
    case -25:
        return QStringLiteral("Totalizador Não Fiscal Não Programado");
    case -27:
        return QStringLiteral("A Função Executou o Comando porém o ECF sinalizou Erro, chame a "
                              "DARUMA_FIR_RETORNOIMPRESSORA para identificar o Erro.");
    case -28:
        return QStringLiteral(
            "Time-Out, o Tempo esgotou e o Arquivo não foiu encontrado no Path passado como Parâmetro");
    case -31:
        return QStringLiteral("Forma de pagamento não finalizada.");
    default:
        return {};
    }
}

QString textoStatusECF(int codigo)
{
    // The position is the code, so entries may be neither reordered nor removed: 0 has nothing to
    // report, 1 to 8 come from ST1, 9 to 16 from ST2, and 17 is set by StatusECF when the
    // acknowledge byte is 0. For example, ST1 bit 1 gives 8 - 1 = 7, Cupom Aberto, and ST2 bit 2
    // gives 16 - 2 = 14, Cancelamento não permitido.
    static const char* const textos[] = {"",
                                         "Fim de Papel",
                                         "Pouco Papel",
                                         "Erro no Relógio",
                                         "Impressora em Erro",
                                         "CMD não iniciado",
                                         "Comando Inexistente",
                                         "Cupom Aberto",
                                         "Nr. Parametros inválido",
                                         "Tipo de Parametro inválido",
                                         "Memória Fiscal lotada",
                                         "CMS não volátil",
                                         "Alíquota não programada",
                                         "Alíquota lotada",
                                         "Cancelamento não permitido",
                                         "CNPJ IE não programado",
                                         "Comando não executado",
                                         "ECF sem comunicação",
                                         "Impressora desligada ou cabo desconectado",
                                         "Arquivo ini não encontrado ",
                                         "Erro ao abrir porta de comunicação "};
    if (codigo < 0 || codigo > 20)
        return {};
    return QString::fromUtf8(textos[codigo]);
}

// Tests groups of bits, so two bits of one group give a single line: ST1 = 192 (paper out and
// paper low) asks once for a new roll. Lines of different groups add up in the order of the tests.
// ST2 bits 4 and 0 have no advice of their own; with nothing else set they fall through to the
// reduction or X reading text at the end.
QString orientacaoStatus(int st1, int st2, bool reducaoDeHoje)
{
    QStringList o;
    if (st1 & (128 | 64))
        o << QStringLiteral("Troque a bobina de papel da impressora fiscal e repita a operação.");
    if (st1 & (32 | 16))
        o << QStringLiteral("Desligue e ligue a impressora fiscal; se o erro continuar, chame a assistência técnica "
                            "da impressora.");
    if (st1 & 2)
        o << QStringLiteral("Há um cupom aberto na impressora: termine a venda no caixa ou cancele o cupom (F7 > 3 - "
                            "Cancelar Ultimo cupom).");
    if (st2 & 4)
        o << QStringLiteral("Só o último cupom, sem outro documento impresso depois dele, pode ser cancelado.");
    if (st2 & (64 | 32 | 8 | 2))
        o << QStringLiteral("A impressora fiscal precisa da assistência técnica: chame-a.");
    if ((st1 & (8 | 4 | 1)) || (st2 & 128))
        o << QStringLiteral("O programa enviou um comando que a impressora não entende: informe o suporte do "
                            "TOLV.net.");
    // Today's reduction is offered as the explanation only when no bit gave a more direct one.
    if (o.isEmpty() && reducaoDeHoje)
        o << QStringLiteral("A Redução Z de hoje já foi feita nesta impressora: ela só volta a emitir cupons "
                            "fiscais amanhã.");
    if (o.isEmpty())
        o << QStringLiteral("Confira o estado da impressora na Leitura X (F7 > 1 - Leitura X) e repita a operação.");
    return o.join(QLatin1Char('\r'));
}

QString textoRecusa(const ComandosECF& comandos, const QString& naoFeito, bool semResposta,
                    const QString& textoDaBiblioteca)
{
    const QString feito = textoDaBiblioteca.isEmpty() ? naoFeito : naoFeito + QStringLiteral("\r\r") + textoDaBiblioteca;
    const QString naoRespondeu =
        QStringLiteral("A impressora fiscal não respondeu.\rConfira se ela está ligada e com o cabo conectado e "
                       "repita a operação.");
    if (semResposta)
        return feito + QStringLiteral("\r\r") + naoRespondeu;
    // r stays local: whatever the two queries add to it is dropped, and the caller gets only the
    // returned text.
    Retorno r;
    int ack = 0, st1 = 0, st2 = 0, codigo = 0;
    const bool temStatus = comandos.status(r, ack, st1, st2, codigo);
    // An acknowledge of 0 is treated as silence, with the same text as semResposta.
    if (temStatus && ack == 0)
        return feito + QStringLiteral("\r\r") + naoRespondeu;
    // Without an acknowledge of 6 the bytes are cleared, so no state is named and the advice
    // depends on the date of the last reduction alone.
    if (!temStatus || ack != 6)
        st1 = st2 = 0;
    QDateTime z;
    const bool reducaoDeHoje = comandos.ultimaReducao(r, z) && z.isValid() && z.date() == relogio::agora().date();
    QStringList estados;
    // Every set bit is named, unlike codigoStatus(), which keeps one. ST1 = 66 (bits 6 and 1)
    // lists codes 2 and 7: Pouco Papel, Cupom Aberto.
    for (int bit = 7; bit >= 0; --bit)
        if (st1 & (1 << bit))
            estados << textoStatusECF(8 - bit);
    for (int bit = 7; bit >= 0; --bit)
        if (st2 & (1 << bit))
            estados << textoStatusECF(16 - bit);
    QString texto = feito + QStringLiteral("\r\r");
    if (!estados.isEmpty())
        texto += QStringLiteral("Impressora fiscal: ") + estados.join(QStringLiteral(", ")) + QStringLiteral(" !\r\r");
    return texto + orientacaoStatus(st1, st2, reducaoDeHoje);
}

// ST1 = 130 (bits 7 and 1) gives 1 and then 7; with ST2 = 4 as well the result becomes 14, since
// ST2 is read last. With both bytes zero the codigo passed in comes back unchanged.
int codigoStatus(int st1, int st2, int codigo)
{
    // Each set bit overwrites the code: ST1 from bit 7 (code 1) down to bit 0 (code 8), then ST2 from
    // bit 7 (code 9) down to bit 0 (code 16).
    for (int bit = 7; bit >= 0; --bit)
        if (st1 & (1 << bit))
            codigo = 8 - bit;
    for (int bit = 7; bit >= 0; --bit)
        if (st2 & (1 << bit))
            codigo = 16 - bit;
    return codigo;
}

} // namespace fiscal

using fiscal::Retorno;

namespace {
// Whether the Bematech printer made today's Z reduction (its clock is the program's).
bool reducaoDeHojeBematech()
{
    // The return code goes into a local and is dropped, so this check leaves the caller's Retorno
    // as it was.
    std::optional<int> retorno;
    QDateTime z;
    return fiscal::lerUltimaReducao(retorno, &Bematech_FI_DataHoraReducao, z) && z.isValid() &&
           z.date() == relogio::agora().date();
}
} // namespace

void MensagemRetornoBematech(Retorno& r, int codigo)
{
    r.aviso(fiscal::textoRetornoBematech(codigo));
}

void VerificaStatusBematech(Retorno& r)
{
    int ack = 0, st1 = 0, st2 = 0;
    r.retornoECF = Bematech_FI_RetornoImpressora(ack, st1, st2);
    // ST1 is told only together with an ST2 bit other than 4: paper low (ST1 = 64) with ST2 = 0
    // adds no message and does not refuse the item. ST2 = 24 enters both blocks, with two messages
    // and eight beeps. An acknowledge byte other than 6 or 21 adds nothing.
    if (ack == 6) {
        // ST2 bit 4: the item's rate is not programmed.
        if (st2 & 16) {
            fiscal::quatroBipes();
            r.aviso(QStringLiteral("Alíquota,icms ou preço errado, verifique ! !"));
            r.itemRecusado = true;
        }
        // Any other ST2 bit: the command was not carried out. Each bit set, of both bytes, is told by
        // its own state (ST1: paper, clock, open coupon...; ST2: the reason the command was refused).
        if (st2 & ~16) {
            QStringList estados;
            for (int bit = 7; bit >= 0; --bit)
                if (st1 & (1 << bit))
                    estados << fiscal::textoStatusECF(8 - bit);
            // Bit 4 is left out because the rate message above has already told it.
            for (int bit = 7; bit >= 0; --bit)
                if (bit != 4 && (st2 & (1 << bit)))
                    estados << fiscal::textoStatusECF(16 - bit);
            fiscal::quatroBipes();
            r.aviso(QStringLiteral("Impressora fiscal: ") + estados.join(QStringLiteral(", ")) + QStringLiteral(" !") +
                    QStringLiteral("\r\r") + fiscal::orientacaoStatus(st1, st2, reducaoDeHojeBematech()));
            r.itemRecusado = true;
        }
    } else if (ack == 21) {
        r.aviso(QStringLiteral("Atenção!!!\r\nA Impressora retornou NAK. O programa será abortado."));
        // Only a request: the program ends in mostrarRetorno(), once the message has been shown.
        r.encerrar = true;
    }
}

bool MensagemErroElgin(Retorno& r, int codigo)
{
    if (codigo == 1)
        return true;
    int erro = 0;
    QString texto(100, QLatin1Char(' '));
    Elgin_RetornoImpressora(erro, texto);
    r.aviso(QStringLiteral("Erro Nº ") + QString::number(erro) + QStringLiteral("\r\n") + texto);
    return false;
}

void MensagemRetornoDaruma(Retorno& r, int codigo)
{
    r.aviso(fiscal::textoRetornoDaruma(codigo));
}

Retorno StatusECF(const fiscal::Impressora& imp)
{
    Retorno r;
    relogio::esperar(100);
    int codigo = 0;
    int ack = 0, st1 = 0, st2 = 0;
    bool leu = fiscal::comandosECF(imp.modelo).status(r, ack, st1, st2, codigo);
    if (!leu)
        return r;
    // Silence becomes code 17, ECF sem comunicação. With an acknowledge byte other than 0 and 6,
    // the code that status() left in codigo is the one looked up.
    if (ack == 0)
        codigo = 17;
    else if (ack == 6)
        codigo = fiscal::codigoStatus(st1, st2, codigo);
    r.texto = fiscal::textoStatusECF(codigo);
    return r;
}

bool CupomFiscalAbertoECF(const fiscal::Impressora& imp)
{
    Retorno r;
    int codigo = 0;
    int ack = 0, st1 = 0, st2 = 0;
    if (!fiscal::comandosECF(imp.modelo).status(r, ack, st1, st2, codigo))
        return false;
    // ST1 counts only under an acknowledge of 6; bit 1 is the one textoStatusECF names Cupom
    // Aberto.
    return ack == 6 && (st1 & 2) != 0;
}

void MensagemRetornoCheque(fiscal::Retorno& r, int codigo)
{
    r.aviso(fiscal::textoRetornoCheque(codigo));
}
