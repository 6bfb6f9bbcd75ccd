/*
 * Opens a fingerprint reader, checks a finger against a stored template, enrols new ones and turns
 * the library's errors into integer codes. The device is looked up once, at the first question
 * about its presence; iniciar then opens it, and both confere and cadastrar require it to be open.
 * Each of these two operations creates a fresh cancellation object, which cancelar triggers while
 * the operation waits. The destructor closes the device before releasing the library's objects.
 */
#include "session/leitor/LeitorFprint.h"

#include <QByteArray>
#include <QtDebug>

// The GLib headers name a structure member "signals", which Qt's keyword macro would rewrite.
#pragma push_macro("signals")
#undef signals
#include <fprint.h>
#pragma pop_macro("signals")

namespace {

// Each error domain has its own hundred, so equal library codes stay distinguishable: code 4 gives
// 104 from the device and 204 from a capture to be repeated. No error gives 0, and an unknown
// domain gives 999.
int codigoErro(const GError* erro)
{
    if (!erro)
        return 0;
    if (erro->domain == FP_DEVICE_ERROR)
        return 100 + erro->code;
    if (erro->domain == FP_DEVICE_RETRY)
        return 200 + erro->code;
    if (erro->domain == G_IO_ERROR)
        return 300 + erro->code;
    return 999;
}

// The code of a failed step, noted in the log with the library's own text for support.
int falha(const char* passo, GError* erro)
{
    // The code is worked out before the error is freed. This function takes over erro, so callers
    // must not use it afterwards.
    const int codigo = codigoErro(erro);
    qWarning("leitor biométrico: %s: %s [%d]", passo, erro ? erro->message : "?", codigo);
    g_clear_error(&erro);
    return codigo;
}

} // namespace

struct LeitorFprint::Estado {
    FpContext* contexto = nullptr;
    FpDevice* dispositivo = nullptr;
    GCancellable* cancelamento = nullptr;
    bool procurado = false;
    bool aberto = false;

    // Looks for the readers once, at the first use: the first one found is the workstation's.
    void procurar()
    {
        if (procurado)
            return;
        // Set before the search, so an empty result is remembered too: a reader plugged in later
        // is not noticed by this object.
        procurado = true;
        contexto = fp_context_new();
        GPtrArray* lista = fp_context_get_devices(contexto);
        // The list belongs to the context, so the device kept here needs a reference of its own,
        // which the destructor releases.
        if (lista && lista->len > 0)
            dispositivo = FP_DEVICE(g_object_ref(g_ptr_array_index(lista, 0)));
    }
    // A cancellation for the operation that starts; cancelar() reaches it while the operation waits.
    GCancellable* novoCancelamento()
    {
        // A cancelled GCancellable stays cancelled, and reusing it would end the next operation at
        // once.
        g_clear_object(&cancelamento);
        cancelamento = g_cancellable_new();
        return cancelamento;
    }
};

LeitorFprint::LeitorFprint() : e_(std::make_unique<Estado>()) {}

LeitorFprint::~LeitorFprint()
{
    encerrar();
    g_clear_object(&e_->cancelamento);
    g_clear_object(&e_->dispositivo);
    g_clear_object(&e_->contexto);
}

bool LeitorFprint::presente() const
{
    e_->procurar();
    return e_->dispositivo != nullptr;
}

QString LeitorFprint::nome() const
{
    return presente() ? QString::fromUtf8(fp_device_get_name(e_->dispositivo)) : QString();
}

int LeitorFprint::iniciar()
{
    if (!presente())
        return acesso::erroSemLeitor;
    if (e_->aberto)
        return 0;
    GError* erro = nullptr;
    if (!fp_device_open_sync(e_->dispositivo, nullptr, &erro))
        return falha("abertura", erro);
    e_->aberto = true;
    return 0;
}

void LeitorFprint::encerrar()
{
    if (!e_->aberto)
        return;
    // Cleared before the close, which may run the event loop: a nested call then returns
    // immediately, and a failed close also leaves the reader marked as not open.
    e_->aberto = false;
    GError* erro = nullptr;
    if (!fp_device_close_sync(e_->dispositivo, nullptr, &erro))
        falha("fechamento", erro);
}

void LeitorFprint::cancelar()
{
    if (e_->cancelamento)
        g_cancellable_cancel(e_->cancelamento);
}

// False covers a finger that does not match as well as a closed reader, an unreadable template and
// a failed or cancelled capture; only the log tells the last three apart.
bool LeitorFprint::confere(const QString& modeloArmazenado, const AoPedirDedo& aoPedirDedo)
{
    if (!e_->aberto)
        return false;
    const QByteArray bytes = QByteArray::fromBase64(modeloArmazenado.toLatin1());
    GError* erro = nullptr;
    FpPrint* modelo =
        fp_print_deserialize(reinterpret_cast<const guchar*>(bytes.constData()), gsize(bytes.size()), &erro);
    if (!modelo) {
        falha("modelo armazenado", erro);
        return false;
    }
    // Created before the prompt is called, so that a cancellation made from within the prompt
    // already applies to this verification.
    GCancellable* cancelamento = e_->novoCancelamento();
    if (aoPedirDedo)
        aoPedirDedo(0, 1);
    if (dedoSimulado)
        dedoSimulado(0, 1);
    gboolean confere = FALSE;
    const gboolean ok =
        fp_device_verify_sync(e_->dispositivo, modelo, cancelamento, nullptr, nullptr, &confere, nullptr, &erro);
    g_object_unref(modelo);
    if (!ok) {
        falha("verificação", erro);
        return false;
    }
    return confere;
}

namespace {
struct Progresso {
    const LeitorBiometrico::AoPedirDedo* aviso;
    const LeitorBiometrico::AoPedirDedo* simulado;
    int total;
};

// After each capture of an enrolment (or a capture to be repeated), the reader waits for the next.
void progressoCadastro(FpDevice*, gint feitas, FpPrint*, gpointer dados, GError* erro)
{
    const auto* p = static_cast<Progresso*>(dados);
    if (erro)
        qWarning("leitor biométrico: leitura repetida: %s", erro->message);
    // After the last capture there is no finger left to ask for. With five stages, cadastrar asks
    // at 0 and this function at 1 to 4, but not at 5.
    if (feitas < p->total) {
        if (*p->aviso)
            (*p->aviso)(feitas, p->total);
        if (*p->simulado)
            (*p->simulado)(feitas, p->total);
    }
}
} // namespace

int LeitorFprint::cadastrar(const QString& operador, QString& modelo, const AoPedirDedo& aoPedirDedo)
{
    // Emptied first, so that a failed enrolment does not leave an earlier template in the caller's
    // variable.
    modelo.clear();
    if (!presente())
        return acesso::erroSemLeitor;
    if (!e_->aberto)
        return 100 + FP_DEVICE_ERROR_NOT_OPEN;
    FpPrint* molde = fp_print_new(e_->dispositivo);
    fp_print_set_username(molde, operador.toUtf8().constData());
    // The library receives a pointer to this local structure, which is valid because the
    // synchronous enrolment returns before the structure goes out of scope.
    Progresso progresso{&aoPedirDedo, &dedoSimulado, int(fp_device_get_nr_enroll_stages(e_->dispositivo))};
    GCancellable* cancelamento = e_->novoCancelamento();
    if (aoPedirDedo)
        aoPedirDedo(0, progresso.total);
    if (dedoSimulado)
        dedoSimulado(0, progresso.total);
    GError* erro = nullptr;
    // The template print is floating: the enrolment takes it over.
    FpPrint* cadastrada =
        fp_device_enroll_sync(e_->dispositivo, molde, cancelamento, progressoCadastro, &progresso, &erro);
    if (!cadastrada)
        return falha("cadastro", erro);
    guchar* dados = nullptr;
    gsize tamanho = 0;
    const gboolean serializou = fp_print_serialize(cadastrada, &dados, &tamanho, &erro);
    g_object_unref(cadastrada);
    if (!serializou)
        return falha("gravação do modelo", erro);
    modelo = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(dados), qsizetype(tamanho)).toBase64());
    g_free(dados);
    return 0;
}
