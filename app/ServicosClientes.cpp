// The customer register's services: the picker other subsystems call, the registers behind the
// record's "+" buttons, and F3 at the cash desk.
#include "app/Telas.h"

#include "banking/screens/T_frmChequeCons.h"
#include "config/screens/T_FrmBancos.h"
#include "config/screens/T_FrmSitCli.h"
#include "config/screens/T_Frmcartoes.h"
#include "config/screens/T_FrmTabJuros.h"
#include "config/screens/T_Frmareas.h"
#include "config/screens/T_frmCadServ.h"
#include "config/screens/T_frmprof.h"
#include "credit/Servicos.h"
#include "credit/screens/Extrato.h"
#include "credit/screens/MenuCredito.h"
#include "credit/screens/ReciboCredito.h"
#include "credit/screens/T_FrmDocsPagos.h"
#include "credit/screens/T_FrmLcDB.h"
#include "credit/screens/T_frmfactoring.h"
#include "credit/screens/T_frmcrdextrato.h"
#include "customers/Servicos.h"
#include "customers/screens/MenuClientes.h"
#include "customers/screens/T_FrmClientes.h"
#include "customers/screens/T_FrmLancarBonus.h"
#include "customers/screens/T_FrmRegistro.h"
#include "customers/screens/T_frmPremios.h"
#include "customers/screens/T_frmdependentes.h"
#include "payables/Servicos.h"
#include "pos/Servicos.h"
#include "purchasing/screens/T_frmPesquisaRFB.h"
#include "sales_documents/screens/T_frmaentregar.h"
#include "sales_documents/Servicos.h"
#include "stock/Perdas.h"

#include "platform/ui/CampoNumerico.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace app {

void instalarServicosClientes()
{
    clientes::servicos().escolherCliente = [](QWidget* dono, const clientes::PreCarga& p) {
        return clientes::escolherCliente(dono, p);
    };
    clientes::servicos().escolherDependente = [](QWidget* dono, qint64 codigo, const QString& nome) {
        return clientes::escolherDependente(dono, codigo, nome);
    };
    clientes::TelasReferencia& t = clientes::telasReferencia();
    t.situacoes = [](QWidget* dono) {
        T_FrmSitCli f(dono);
        f.showModal();
    };
    t.receita = [](QWidget* dono) {
        T_frmPesquisaRFB f(dono);
        f.showModal();
        clientes::TelasReferencia::DadosEmpresa d;
        d.nome = f.Edit_Nome->text();
        d.cnpj = f.cnpj();
        d.endereco = f.Edit_Endereco->text();
        d.numero = f.Edit_Numero->text();
        d.cep = f.Edit_Cep->text();
        d.bairro = f.Edit_Bairro->text();
        d.municipio = f.Edit_Municipio->text();
        d.uf = f.Edit_UF->text();
        return d;
    };
    t.profissoes = [](QWidget* dono) {
        T_frmprof f(dono);
        f.showModal();
    };
    t.areas = [](QWidget* dono) {
        T_Frmareas f(dono);
        f.showModal();
    };
    t.servicos = [](QWidget* dono) {
        T_frmCadServ f(dono);
        f.showModal();
    };
    t.extrato = [](QWidget* dono, const DataSet& cliente) { credito::mostrarExtrato(dono, cliente); };
    t.docsPagos = [](QWidget* dono, const DataSet& cliente) {
        T_FrmDocsPagos f(cliente, dono);
        f.showModal();
    };
    t.geradorDebitos = [](QWidget* dono) { credito::abrirGeradorDebitos(dono); };
    t.contratos = [](QWidget* dono, qint64 codigo) { credito::abrirContratoCliente(dono, codigo); };
    // The expanded statement prints the observation the customer list shows, while the list is open.
    T_frmcrdextrato::observacaoDaLista = []() -> std::optional<QString> {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* lista = qobject_cast<T_FrmClientes*>(w); lista && lista->isVisible())
                return lista->MemObscli->toPlainText();
        return std::nullopt;
    };
    // The customer list's cheques: those to receive, or the returned ones of any date.
    t.cheques = [](QWidget* dono, qint64 codigo, const QString& nome, bool devolvidos) {
        T_frmChequeCons f(dono);
        f.lblCod->setText(QString::number(codigo));
        f.rdnenhum->setChecked(true);
        if (devolvidos) {
            f.RdDeposito->setChecked(true);
            f.dataI->setDate(QDate(1900, 1, 1));
            f.dataF->setDate(QDate(2100, 1, 1));
        }
        f.rdSit->button(devolvidos ? 1 : 3)->setChecked(true);
        f.ProcurarPeriodo();
        f.txtnome->setText(nome);
        f.showModal();
    };
    t.verHaver = [](QWidget* dono, qint64 codigo) { payables::servicos().abrirContasPagar(dono, codigo); };
    t.lancarHaver = [](QWidget* dono, qint64 codigo, const QString& nome, const QString& filial) {
        payables::EntradaInclusao e;
        e.origem = payables::EntradaInclusao::Origem::Haver;
        e.empresa = nome;
        e.codigoCliente = codigo;
        e.filial = filial;
        payables::servicos().incluirConta(dono, e);
    };
    t.aEntregar = [](QWidget* dono, const QString& nome) {
        T_frmaentregar f(dono);
        f.txtnome->setText(nome);
        f.showModal();
    };
    credito::servicos().reimprimirRecibo = [](QWidget* dono, int documento) {
        credito::reimprimirRecibo(dono, documento);
    };
    // The customer list's credit postings and factoring batch.
    t.lancamentoCredito = [](QWidget* dono, const DataSet& cliente, const QString& dp, const QString& banner) {
        T_FrmLcDB f(cliente, dp, banner, dono);
        f.showModal();
    };
    t.factoring = [](QWidget* dono, const DataSet& cliente) {
        T_frmfactoring f(cliente, dono);
        f.showModal();
    };
    // The credit posting's "+" beside the bank and the card.
    credito::servicos().cadastroBancos = [](QWidget* dono) {
        T_FrmBancos f(dono);
        f.showModal();
    };
    credito::servicos().cadastroCartoes = [](QWidget* dono) {
        T_Frmcartoes f(dono);
        f.showModal();
    };
    // The credit posting's "&Tabela Juros": the plan current when the picker closes.
    credito::servicos().escolherTabelaJuros = [](QWidget* dono) {
        {
            T_FrmTabJuros f(dono);
            if (f.showModal() != QDialog::Accepted)
                return DataSet();
        }
        const DataSet& j = ClientDataSetJuros();
        const int r = j.currentRow();
        if (r < 0 || r >= j.recordCount())
            return DataSet();
        DataSet uma(j.fields());
        std::vector<QVariant> linha;
        for (int c = 0; c < j.fieldCount(); ++c)
            linha.push_back(j.value(r, c));
        uma.appendRow(std::move(linha));
        return uma;
    };
    // The receiving screen's "&Ver Cheques": the customer's cheques to receive, any date; the total shown.
    credito::servicos().chequesAReceber = [](QWidget* dono, qint64 codigo, const QString& nome) {
        T_frmChequeCons f(dono);
        f.lblCod->setText(QString::number(codigo));
        f.rdnenhum->setChecked(true);
        f.rdSit->button(3)->setChecked(true);
        f.ProcurarPeriodo();
        f.txtnome->setText(nome);
        f.showModal();
        return ui::valorDigitado(f.txtTotal->text()).value_or(Currency());
    };
    // A prize with a linked product leaves the branch's stock as a bonus write-off ("B").
    clientes::baixaEstoquePremio() = [](Connection& c, const Sessao& s, const clientes::BaixaBonus& b) {
        estoque::lancarPerda(c, s, {b.produto, Currency::fromUnits(1), b.destino, b.codigocliente, b.cliente,
                                    QStringLiteral("B")});
    };
    documentos::telasExternas().lancarBonus = [](QWidget* dono, int documento) {
        clientes::abrirLancarBonus(dono, documento);
    };
    // F3 at the cash desk: the picker; the desk keeps nothing of the choice yet.
    pos::servicos().clientes = [](QWidget* dono) { clientes::servicos().escolherCliente(dono, {}); };
    // The payment panels' customer: filtered by code (limit 10) or by the start of the name (limit 20).
    pos::servicos().escolherCliente = [](QWidget* dono, const QString& texto, bool porCodigo) {
        clientes::PreCarga p;
        p.tipo = porCodigo ? clientes::PreCarga::Codigo : clientes::PreCarga::Nome;
        p.valor = texto;
        p.limite = porCodigo ? 10 : 20;
        const clientes::ClienteEscolhido e = clientes::servicos().escolherCliente(dono, p);
        return e.escolhido ? e.cliente : DataSet();
    };
    pos::servicos().escolherDependente = [](QWidget* dono, qint64 codigo, const QString& nome) {
        return clientes::servicos().escolherDependente(dono, codigo, nome);
    };
    // F10 on the payment screen: the quick look-up; "&Aceitar" hands its customer over.
    pos::servicos().cartaoFidelidade = [](QWidget* dono) {
        T_FrmRegistro f(dono);
        if (f.showModal() != QDialog::Accepted || f.codigoCliente() <= 0)
            return std::pair<QString, QString>();
        return std::pair<QString, QString>(QString::number(f.codigoCliente()), f.nomeCliente());
    };
}

} // namespace app
