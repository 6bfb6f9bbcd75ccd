#pragma once
// The pump controller as the fuel station reaches it: one serial link, nozzles addressed by their
// two-character channel, finished fuellings handed out one at a time, the state of up to 44 nozzles,
// commands that authorise, release or block a nozzle, change or read its price, read its totalisers and
// set the controller's clock. The calls and records are the controller library's; which controller
// answers them is a setting (tolv.ini [Bombas] Controlador), so a real one can take the simulated
// one's place.
//
//   auto ctl = bombas::criarControlador(QStringLiteral("simulado"));
//   bombas::RegistroAbastecimento r;
//   ctl->LeAbastecimento(r);
//   if (r.totaldinheiro > Currency()) ...

#include "platform/db/Currency.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>
#include <optional>

namespace bombas {

// The answer of a command.
enum class Error { ErroString = 0, None = 1, ErroCodBico = 2, ErroCaracterModo = 3, ErroTimeout = 4, ErroResposta = 5 };

// The operator's text of an answer: "Dados enviados com sucesso!" for None, the name itself for the
// other known values, "ErroResposta" for any other.
QString textoErro(Error e);
QString textoErro(int codigo);
// The success text callers compare with.
QString textoSucesso();

// One finished fuelling. Amounts in Currency; litres and totaliser with three decimals.
struct RegistroAbastecimento {
    bool value = false;
    Currency totaldinheiro; // amount; a fuelling is present only when above 0
    Currency totallitros;   // litres, 3 decimals
    Currency pu;            // price per litre
    QString tempo;          // duration, up to 8 characters
    QString canal;          // 2 characters
    QString data;           // dd/MM/yyyy, up to 10 characters
    QString hora;           // HH:MM:SS, up to 8 characters
    QString stfull;         // up to 55 characters, not read
    qint32 registro = 0;    // the controller's record number
    Currency encerrante;    // totaliser after the fuelling, 3 decimals
    bool integridade = false;
    bool checksum = false;
};

// The 144-byte layout of a fuelling record (little-endian; short texts: a length byte then single-byte
// characters; litres and totaliser as doubles, amounts as 64-bit ten-thousandths).
constexpr int TamanhoRegistro = 144;
QByteArray codificar(const RegistroAbastecimento& r);
// nullopt when the block is not 144 bytes long or a text length overruns its field.
std::optional<RegistroAbastecimento> decodificar(const QByteArray& bytes);

// Nozzle states by automation index 1 to 44.
enum EstadoBico : quint8 { Livre = 0, SemComunicacao = 2, Abastecendo = 4, Bloqueado = 5, AguardandoLiberacao = 6 };
struct StatusBicos {
    std::array<quint8, 44> bytes{};
    // State of index i (1 to 44); 0 outside.
    int estado(int indice) const { return indice >= 1 && indice <= 44 ? bytes[std::size_t(indice - 1)] : 0; }
};

// The totaliser answer: only the double at offset 8 is read.
struct RespostaEncerrante {
    Currency encerrante; // 3 decimals
};

class Controlador {
public:
    virtual ~Controlador() = default;
    virtual void InicializaSerial(quint8 porta) = 0;
    virtual void FechaSerial() = 0;
    // True when the controller answers.
    virtual bool Comunica() = 0;
    // The oldest finished fuelling, handed out once; a record of amount 0 when there is none.
    virtual void LeAbastecimento(RegistroAbastecimento& r) = 0;
    virtual void LeStatus(StatusBicos& s) = 0;
    virtual Error AutorizaAbast(const QString& canal) = 0;
    virtual Error AutoLibera(const QString& canal) = 0;
    virtual Error BloqueiaBico(const QString& canal) = 0;
    virtual Error AlteraPreco(const QString& canal, Currency preco, int decimais) = 0;
    // Price per litre times 1000; negative when the controller did not answer.
    virtual double LePPL(const QString& canal) = 0;
    // modo 'L' volume, '$' money.
    virtual void ConsultaEncerrante(RespostaEncerrante& r, QChar modo, const QString& canal) = 0;
    // "DDHHMM" or "AUTO"; true when accepted.
    virtual bool SetClock(const QString& texto) = 0;
};

// The controller named by the setting: "simulado" (any case) the simulated one; nullptr for a name
// this installation has no controller for, or an empty one.
std::unique_ptr<Controlador> criarControlador(const QString& nome);

} // namespace bombas
