#pragma once
// The simulated pump controller. Its state (nozzles by channel, the queue of finished fuellings, the
// clock setting and the fault asked for) lives in $TOLV_HOME/bombas/estado.json, read and written at
// every call, so the program and the demo tool tolv-bomba share one controller; every call is
// appended to $TOLV_HOME/bombas/chamadas.log, one readable line with its arguments and result.
//
// Nozzle modes: free use ('L'), blocked ('B': lifting it waits for release), authorised once ('A':
// the next fuelling runs, then the nozzle is blocked again). A person at the pump lifts a nozzle,
// dispenses litres or an amount and hangs it up; the fuelling then joins the queue.

#include "devices/ControladorBombas.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace bombas {

// The faults a test or demo can ask for.
enum class Falha { Nenhuma, SemResposta, Erro, CanalDesconhecido };

class ControladorSimulado : public Controlador {
public:
    ControladorSimulado();

    void InicializaSerial(quint8 porta) override;
    void FechaSerial() override;
    bool Comunica() override;
    void LeAbastecimento(RegistroAbastecimento& r) override;
    void LeStatus(StatusBicos& s) override;
    Error AutorizaAbast(const QString& canal) override;
    Error AutoLibera(const QString& canal) override;
    Error BloqueiaBico(const QString& canal) override;
    Error AlteraPreco(const QString& canal, Currency preco, int decimais) override;
    double LePPL(const QString& canal) override;
    void ConsultaEncerrante(RespostaEncerrante& r, QChar modo, const QString& canal) override;
    bool SetClock(const QString& texto) override;

    // The person at the pump and the installer (false, with the reason in erro(), when refused).
    bool definirBico(const QString& canal, int indice, Currency preco, QChar modo = QLatin1Char('B'));
    bool levantar(const QString& canal);
    bool abastecerLitros(const QString& canal, Currency litros);
    bool abastecerValor(const QString& canal, Currency valor);
    bool desligar(const QString& canal);
    // A nozzle whose link to the controller is lost shows state 2.
    bool semComunicacao(const QString& canal, bool perdida);
    // The fault every later call meets: no answer (Comunica false, commands ErroTimeout, LePPL
    // negative), the given answer to every command, or every channel unknown (ErroCodBico).
    void definirFalha(Falha f, Error erro = Error::ErroResposta);
    // Empties the state and the log.
    void zerar();

    QString erro() const { return erro_; }
    // The readable state (tolv-bomba "estado").
    QString descrever();
    int fila();
    // The clock setting last accepted ("AUTO" or "DDHHMM"; empty before any).
    QString relogio();

    static QString arquivoEstado();
    static QString arquivoLog();

private:
    QJsonObject ler();
    void gravar(const QJsonObject& e);
    void log(const QString& chamada, const QString& resultado);
    Error comando(const QString& nome, const QString& canal, QChar modo);
    QString erro_;
};

} // namespace bombas
