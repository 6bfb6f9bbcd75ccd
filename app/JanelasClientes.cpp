// The windows of the customer register.
#include "app/Janelas.h"

#include "credit/screens/T_FrmDocsPagos.h"
#include "credit/screens/T_frmCobradores.h"
#include "credit/screens/T_frmContRecebimento.h"
#include "credit/screens/T_frmContrato.h"
#include "credit/screens/T_frmContratosCli.h"
#include "credit/screens/T_frmExtratoDiarioContasRec.h"
#include "credit/screens/T_frmListaNegra.h"
#include "credit/screens/T_frmgerador.h"
#include "credit/screens/T_frmFormaPagamento.h"
#include "credit/screens/T_frmPreRecebimento.h"
#include "credit/screens/T_frmRecebimento.h"
#include "credit/screens/T_frmlcfact.h"
#include "credit/screens/T_FrmLcDB.h"
#include "credit/screens/T_frmfactoring.h"
#include "credit/screens/T_frmaltcheques.h"
#include "credit/screens/T_FrmContasPg.h"
#include "credit/screens/T_FrmRenegoc.h"
#include "credit/screens/T_frmcrdextrato.h"
#include "customers/screens/T_FrmCadClientes.h"
#include "customers/screens/T_FrmClientes.h"
#include "customers/screens/T_FrmLancarBonus.h"
#include "customers/screens/T_FrmRegistro.h"
#include "customers/screens/T_frmPremios.h"
#include "customers/screens/T_frmRelBonus.h"
#include "customers/screens/T_frmCaptura.h"
#include "customers/screens/T_frmContacto.h"
#include "customers/screens/T_frmTipoCliente.h"
#include "customers/screens/T_frmClientesAnalise.h"
#include "customers/screens/T_frmEtiquetaCli.h"
#include "customers/screens/T_frmMala.h"
#include "customers/screens/T_frmMalaDireta.h"
#include "customers/screens/T_frmRotaEndereco.h"
#include "customers/screens/T_frmCrmcli.h"
#include "customers/screens/T_frmconfigFidel.h"
#include "customers/screens/T_frmdependentes.h"

#include <QDir>
#include <QImage>

namespace app {

void janelasClientes(std::vector<Janela>& l)
{
    l.push_back(janela<T_FrmClientes>(QStringLiteral("T_FrmClientes")));
    // As the list opens it for a new customer.
    l.push_back(janela<T_FrmCadClientes>(QStringLiteral("T_FrmCadClientes"), [] {
        return std::make_unique<T_FrmCadClientes>(T_FrmCadClientes::Modo::Novo);
    }));
    // As the list's button beside the filters opens it, over a list that is kept for it.
    l.push_back(janela<T_frmCrmcli>(QStringLiteral("T_frmCrmcli"), [] {
        static T_FrmClientes* lista = new T_FrmClientes;
        return std::make_unique<T_frmCrmcli>(lista);
    }));
    l.push_back(janela<T_frmTipoCliente>(QStringLiteral("T_frmTipoCliente")));
    l.push_back(janela<T_frmContacto>(QStringLiteral("T_frmContacto")));
    l.push_back(janela<T_frmMalaDireta>(QStringLiteral("T_frmMalaDireta")));
    l.push_back(janela<T_frmMala>(QStringLiteral("T_frmMala")));
    l.push_back(janela<T_frmEtiquetaCli>(QStringLiteral("T_frmEtiquetaCli")));
    l.push_back(janela<T_frmRotaEndereco>(QStringLiteral("T_frmRotaEndereco")));
    l.push_back(janela<T_frmClientesAnalise>(QStringLiteral("T_frmClientesAnalise")));
    // As the record opens it on a machine without a camera whose setting names a picture.
    l.push_back(janela<T_frmCaptura>(QStringLiteral("T_frmCaptura"), [] {
        const QString imagem = QDir::temp().filePath(QStringLiteral("tolv-amostra-webcam.png"));
        QImage quadro(320, 240, QImage::Format_RGB32);
        quadro.fill(Qt::gray);
        quadro.save(imagem, "PNG");
        ignorarCamerasDoSistema(true);
        definirArquivoImagemWebcam(imagem);
        return std::make_unique<T_frmCaptura>();
    }));
    l.push_back(janela<T_FrmRegistro>(QStringLiteral("T_FrmRegistro")));
    // As the quick look-up opens it for a customer: the points panel shown.
    l.push_back(janela<T_frmPremios>(QStringLiteral("T_frmPremios"), [] {
        auto f = std::make_unique<T_frmPremios>();
        f->pnlbonus->setVisible(true);
        return f;
    }));
    l.push_back(janela<T_frmconfigFidel>(QStringLiteral("T_frmconfigFidel")));
    l.push_back(janela<T_frmRelBonus>(QStringLiteral("T_frmRelBonus")));
    l.push_back(janela<T_FrmLancarBonus>(QStringLiteral("T_FrmLancarBonus"),
                                         [] { return std::make_unique<T_FrmLancarBonus>(1); }));
    l.push_back(janela<T_frmdependentes>(QStringLiteral("T_frmdependentes"), [] {
        return std::make_unique<T_frmdependentes>(1, QStringLiteral("CLIENTE DE AMOSTRA"), DataSet());
    }));
    // As the list opens it for the customer chosen: a customer of the sample shop without instalments.
    l.push_back(janela<T_frmcrdextrato>(QStringLiteral("T_frmcrdextrato"), [] {
        DataSet cliente(
            {{QStringLiteral("codigo"), FieldType::Integer, 0}, {QStringLiteral("nome"), FieldType::String, 0}});
        cliente.appendRow({1, QStringLiteral("CLIENTE DE AMOSTRA")});
        return std::make_unique<T_frmcrdextrato>(cliente);
    }));
    // As the statement's "Visualizar C&heques" opens it: the workstation's pending lines.
    l.push_back(janela<T_frmaltcheques>(QStringLiteral("T_frmaltcheques")));
    // As the main window's "Pré-Recebimento" opens it: the pending pre-receipts.
    l.push_back(janela<T_frmPreRecebimento>(QStringLiteral("T_frmPreRecebimento")));
    // As the main window's "Recebimento alterar valor parcela" opens it, and its cheque window.
    l.push_back(janela<T_frmRecebimento>(QStringLiteral("T_frmRecebimento")));
    l.push_back(janela<T_frmlcfact>(QStringLiteral("T_frmlcfact"), [] {
        return std::make_unique<T_frmlcfact>(1, QStringLiteral("CLIENTE DE AMOSTRA"));
    }));
    // As the customer list's "Financiamentos" opens them for a customer of the sample shop.
    const auto clienteAmostra = [] {
        DataSet cliente(
            {{QStringLiteral("codigo"), FieldType::Integer, 0}, {QStringLiteral("nome"), FieldType::String, 0}});
        cliente.appendRow({1, QStringLiteral("CLIENTE DE AMOSTRA")});
        return cliente;
    };
    l.push_back(janela<T_FrmLcDB>(QStringLiteral("T_FrmLcDB"), [clienteAmostra] {
        return std::make_unique<T_FrmLcDB>(clienteAmostra(), QStringLiteral("Crediario"), QStringLiteral("Financiamento"));
    }));
    l.push_back(janela<T_frmfactoring>(QStringLiteral("T_frmfactoring"),
                                       [clienteAmostra] { return std::make_unique<T_frmfactoring>(clienteAmostra()); }));
    // As the main menu's "Cobra&dores" opens it.
    l.push_back(janela<T_frmCobradores>(QStringLiteral("T_frmCobradores")));
    // The service debits (the list's "Gerador de &Débitos"), the black list, the mobile collection, the
    // daily receivables statement, the contract templates and the contract printer, as the menu opens them.
    l.push_back(janela<T_frmgerador>(QStringLiteral("T_frmgerador")));
    l.push_back(janela<T_frmListaNegra>(QStringLiteral("T_frmListaNegra")));
    l.push_back(janela<T_frmContRecebimento>(QStringLiteral("T_frmContRecebimento")));
    l.push_back(janela<T_frmExtratoDiarioContasRec>(QStringLiteral("T_frmExtratoDiarioContasRec")));
    l.push_back(janela<T_frmContratosCli>(QStringLiteral("T_frmContratosCli")));
    l.push_back(janela<T_frmContrato>(QStringLiteral("T_frmContrato")));
    // As the statement's "Parc &Pagas" opens it for a customer of the sample shop.
    l.push_back(janela<T_FrmDocsPagos>(QStringLiteral("T_FrmDocsPagos"), [] {
        DataSet cliente(
            {{QStringLiteral("codigo"), FieldType::Integer, 0}, {QStringLiteral("nome"), FieldType::String, 0}});
        cliente.appendRow({1, QStringLiteral("CLIENTE DE AMOSTRA")});
        return std::make_unique<T_FrmDocsPagos>(cliente);
    }));
    // As "&Detalhes Pgt" of the receipts list opens it.
    l.push_back(janela<T_frmFormaPagamento>(QStringLiteral("T_frmFormaPagamento")));
    // The receipts list and the renegotiation work over a statement, as its buttons open them: the
    // statement of the sample customer, kept (not shown) behind them.
    // It lives as long as the program: a window destroyed with the static objects, after the
    // application object, would crash the exit.
    static T_frmcrdextrato* extrato = nullptr;
    const auto extratoAmostra = [] {
        if (!extrato) {
            DataSet cliente(
                {{QStringLiteral("codigo"), FieldType::Integer, 0}, {QStringLiteral("nome"), FieldType::String, 0}});
            cliente.appendRow({1, QStringLiteral("CLIENTE DE AMOSTRA")});
            extrato = new T_frmcrdextrato(cliente);
        }
        return extrato;
    };
    l.push_back(janela<T_FrmContasPg>(QStringLiteral("T_FrmContasPg"),
                                      [extratoAmostra] { return std::make_unique<T_FrmContasPg>(extratoAmostra()); }));
    l.push_back(janela<T_FrmRenegoc>(QStringLiteral("T_FrmRenegoc"),
                                     [extratoAmostra] { return std::make_unique<T_FrmRenegoc>(extratoAmostra()); }));
}

} // namespace app
