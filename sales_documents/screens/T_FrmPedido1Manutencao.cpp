// Maintenance of the items already keyed in the counter sale: one item removed (Delete on the grid),
// every item removed, a quantity changed (a digit on the grid), the discounts cleared or set to the
// products' maximum, the fiscal-printer option, and the coupon opened with the consumer's CPF/CNPJ.
// The writes are the plain functions of sales_documents/ItensBalcao.h.

#include "sales_documents/screens/T_FrmPedido1.h"

#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Sessao.h"
#include "core/ValidaCPFCNPJ.h"
#include "core/access/Access.h"
#include "core/access/LiberacaoProduto.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/RetornoECF.h"
#include "fiscal/Servicos.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/VendaAtual.h"
#include "sales_documents/ItensBalcao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

#include <algorithm>

namespace {

bool reservaPrevenda()
{
    return parametrosAtuais().cf.texto(QStringLiteral("abaterestoqueprevenda")) == QLatin1String("S");
}

void aviso(const QString& texto)
{
    T_frmMensagens::Mensagem(texto, QLatin1Char('I'), {mbOk});
}

} // namespace

bool T_FrmPedido1::temItens() const
{
    return modelo_->rowCount() > 0;
}

void T_FrmPedido1::excluirItemDaGrade()
{
    // 1. An empty grid.
    const DataSet& itens = modelo_->dataSet();
    const int linha = grdItens->currentIndex().isValid() ? grdItens->currentIndex().row() : itens.recordCount() - 1;
    if (itens.isEmpty() || linha < 0 || linha >= itens.recordCount()) {
        aviso(QStringLiteral("Atenção ") + glb_operador + QStringLiteral("!") + QStringLiteral("\r") +
              QStringLiteral(" Não existe nenhum ítem na grade!"));
        voltarAoCodigo();
        return;
    }
    const int nr = int(itens.field(linha, QStringLiteral("nrcontrole")).asInteger());
    const QString codigo = itens.field(linha, QStringLiteral("codigo")).asString();
    const QString produto = itens.field(linha, QStringLiteral("produto")).asString();
    // 2. The right, or a supervisor's release.
    if (!acesso::direitoOuLiberacaoProduto(QStringLiteral("vendexcluiritem"), QStringLiteral("Excluir item da venda"),
                                           codigo, produto))
        return;
    // 3.
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja Excluir ") + produto + QStringLiteral(" ?"),
                                  QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    // 4. The item leaves the coupon first; a cancellation the printer refuses keeps the row, so that
    // the coupon and the work rows never disagree.
    if (temImpressora() && Chkopcao->isChecked()) {
        const fiscal::Impressora imp = fiscal::impressora();
        fiscal::Retorno r = CancelarItemFiscal(imp, QString::number(nr));
        const bool aceito = fiscal::cancelamentoItemAceito(imp, r);
        fiscal::mostrar(r);
        if (!aceito)
            return;
    }
    // 5-6. The reservation and the row, together.
    ui::comErroMostrado([&] {
        balcao::excluirItem(pos::conexaoVendas(), sessaoAtual(), nr, codigo, reservaPrevenda());
    });
    // 7.
    soma();
    if (!temItens())
        voltarAoCodigo();
    else
        grdItens->selectRow(std::min(linha, modelo_->rowCount() - 1));
}

void T_FrmPedido1::btlimparClick()
{
    // 1. The right, or a supervisor's release (with the grid's current item).
    if (!acesso::temDireito(QStringLiteral("vendexcluiritem"))) {
        acesso::PedidoRemoto r;
        const DataSet& itens = modelo_->dataSet();
        const int linha = grdItens->currentIndex().isValid() ? grdItens->currentIndex().row() : 0;
        if (linha >= 0 && linha < itens.recordCount()) {
            r.produto = true;
            r.codPrd = itens.field(linha, QStringLiteral("codigo")).asString();
            r.descPrd = itens.field(linha, QStringLiteral("produto")).asString();
        }
        if (!acesso::pedirLiberacao(QStringLiteral("vendexcluiritem"), QStringLiteral("Excluir item da venda"), r))
            return;
    }
    // 3. An open coupon is cancelled; the rows go only when no coupon is left open on the printer.
    if (temImpressora()) {
        const fiscal::Impressora imp = fiscal::impressora();
        const QString cupomAberto = QStringLiteral("Cupom Aberto");
        if (StatusECF(imp).texto == cupomAberto) {
            fiscal::mostrar(CancelarCupomFiscal(imp));
            if (StatusECF(imp).texto == cupomAberto) {
                aviso(QStringLiteral("O cupom fiscal não foi cancelado; os itens foram mantidos."));
                voltarAoCodigo();
                return;
            }
        }
    }
    // 2, 4. The reservation summed per product, the rows and the coupon state, together.
    txtvendedor->setEnabled(true);
    ui::comErroMostrado([&] { balcao::excluirTodos(pos::conexaoVendas(), sessaoAtual(), reservaPrevenda()); });
    soma();
    voltarAoCodigo();
}

void T_FrmPedido1::abrirQuantidade()
{
    // Only without a fiscal printer: the printer has sold the quantity keyed.
    if (temImpressora())
        return;
    const QModelIndex i = grdItens->currentIndex();
    if (!i.isValid() || i.row() >= modelo_->rowCount())
        return;
    txtnovaqtd->setText(
        modelo_->dataSet().field(i.row(), QStringLiteral("quantidade")).asCurrency().format(u"0.00"));
    pnlqtd->show();
    pnlqtd->raise();
    txtnovaqtd->setFocus();
    txtnovaqtd->selectAll();
}

void T_FrmPedido1::btokqtdClick()
{
    const int linha = grdItens->currentIndex().isValid() ? grdItens->currentIndex().row() : -1;
    const Currency q = valor(txtnovaqtd);
    // 1.
    if (q <= Currency() || linha < 0 || linha >= modelo_->rowCount()) {
        btcancelaqtdClick();
        return;
    }
    const int nr = int(modelo_->dataSet().field(linha, QStringLiteral("nrcontrole")).asInteger());
    // 2. The entry's quantity, and the stock of the product last looked up.
    txtqtd->setText(q.format(u"##0.00"));
    if (!produto_.isEmpty() && produto_.field(0, QStringLiteral("disponivel")).asCurrency() < q &&
        !acesso::temDireito(QStringLiteral("estnegativo"))) {
        acesso::PedidoRemoto r;
        r.produto = true;
        r.codPrd = produto_.field(0, QStringLiteral("codigo")).asString();
        r.descPrd = produto_.field(0, QStringLiteral("descricao")).asString();
        if (!acesso::pedirLiberacao(QStringLiteral("estnegativo"), QStringLiteral("Liberar estoque negativo "), r)) {
            btcancelaqtdClick();
            return;
        }
    }
    // 3. The quantity checks of item entry (their refusals send the focus back to the code).
    if (!produto_.isEmpty() && !txtcodigo->text().trimmed().isEmpty() && !txtqtdExit()) {
        pnlqtd->hide();
        return;
    }
    // 4. The row, and its reservation moved by the difference.
    ui::comErroMostrado([&] {
        balcao::alterarQuantidade(pos::conexaoVendas(), sessaoAtual(), nr, q, reservaPrevenda());
    });
    soma();
    txtqtd->setText(QStringLiteral("0.00"));
    btcancelaqtdClick();
}

void T_FrmPedido1::btcancelaqtdClick()
{
    pnlqtd->hide();
    voltarAoCodigo();
}

void T_FrmPedido1::bitdescontoClick()
{
    ui::comErroMostrado([&] { balcao::limparDescontos(pos::conexaoVendas(), sessaoAtual()); });
    soma();
    if (txtcodigo->isEnabled() && txtcodigo->isVisible())
        voltarAoCodigo();
}

void T_FrmPedido1::btMaximoClick()
{
    ui::comErroMostrado([&] { balcao::aplicarDescontoMaximo(pos::conexaoVendas(), sessaoAtual()); });
    soma();
}

void T_FrmPedido1::ChkopcaoClick(bool marcada)
{
    // The option cannot change during a sale.
    if (temItens()) {
        const QSignalBlocker b(Chkopcao);
        Chkopcao->setChecked(!marcada);
        aviso(QStringLiteral("Não pode haver ítens !"));
        voltarAoCodigo();
        return;
    }
    if (!marcada)
        aviso(QStringLiteral("A desativação de equipamento obrigatório é de sua responsabilidade, conforme contrato. "
                             "E está sujeito à legislação fiscal vigente."));
    voltarAoCodigo();
}

void T_FrmPedido1::AbrirCupomComCpfCnpj()
{
    // 1-2.
    if (!temImpressora()) {
        aviso(QStringLiteral("Nenhum ECF configurado !"));
        return;
    }
    if (temItens()) {
        aviso(QStringLiteral("Não é possível inserir CPF cupom fiscal já está aberto !"));
        return;
    }
    // 3. The window, built for this use and freed with its controls when it closes.
    QDialog janela(this);
    Frm = &janela;
    janela.setObjectName(QStringLiteral("Frm"));
    janela.setWindowFlag(Qt::Tool);
    janela.setWindowTitle(QStringLiteral("Abertura de cupom fiscal com CPF/CNPJ na ECF Bematech"));
    janela.resize(450, 200);
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        janela.move(tela->availableGeometry().center() - janela.rect().center());
    lbl = new QLabel(QStringLiteral("CPF/CNPJ:"), &janela);
    lbl1 = new QLabel(QStringLiteral("Nome:"), &janela);
    lbl2 = new QLabel(QStringLiteral("Endereço:"), &janela);
    txtDocAbertura = new QLineEdit(&janela);
    txtDocAbertura->setObjectName(QStringLiteral("txtDocAbertura"));
    txtDocAbertura->setMaxLength(29);
    txtNomeAbertura = new QLineEdit(&janela);
    txtNomeAbertura->setObjectName(QStringLiteral("txtNomeAbertura"));
    txtNomeAbertura->setMaxLength(30);
    txtEnderecoAbertura = new QLineEdit(&janela);
    txtEnderecoAbertura->setObjectName(QStringLiteral("txtEnderecoAbertura"));
    txtEnderecoAbertura->setMaxLength(80);
    btn = new QPushButton(QStringLiteral("Confirmar"), &janela);
    btn->setObjectName(QStringLiteral("btn"));
    btn->setAutoDefault(false);
    const int topos[] = {20, 50, 80};
    QLabel* rotulos[] = {lbl, lbl1, lbl2};
    QLineEdit* campos[] = {txtDocAbertura, txtNomeAbertura, txtEnderecoAbertura};
    for (int i = 0; i < 3; ++i) {
        rotulos[i]->move(10, topos[i]);
        campos[i]->setGeometry(70, topos[i], i == 0 ? 150 : 200, 22);
    }
    btn->setGeometry(300, 80, 100, 26);
    connect(btn, &QPushButton::clicked, this, [this] { CupomComCpfCnpj(); });
    txtDocAbertura->setFocus();
    ui::execModal(janela);
    Frm = nullptr;
    txtDocAbertura = txtNomeAbertura = txtEnderecoAbertura = nullptr;
    btn = nullptr;
    lbl = lbl1 = lbl2 = nullptr;
    voltarAoCodigo();
}

void T_FrmPedido1::CupomComCpfCnpj()
{
    if (!Frm)
        return;
    const QString documento = txtDocAbertura->text().trimmed();
    if (documento.isEmpty()) {
        Frm->accept();
        return;
    }
    const int n = int(documento.size());
    auto recusa = [this](const QString& texto) {
        aviso(texto);
        txtDocAbertura->setFocus();
    };
    if (n == 11) {
        if (!ValidaCPF(documento))
            return recusa(QStringLiteral("CPF Errado!"));
    } else if (n == 14) {
        if (!ValidaCNPJ(documento))
            return recusa(QStringLiteral("CNPJ Errado!"));
    } else {
        return recusa(QStringLiteral("Erro:  Cpj ou Cnpj não podem ter ") + QString::number(n) +
                      QStringLiteral(" dítigos !"));
    }
    // The coupon opened with the consumer: the first item keyed then opens no other one.
    const fiscal::Retorno r = fiscal::mostrar(AbrirCupomFiscal(fiscal::impressora(), documento,
                                                               txtNomeAbertura->text(), txtEnderecoAbertura->text()));
    if (r.ok)
        ui::comErroMostrado([] { pos::marcarCupomAberto(pos::conexaoVendas(), glb_ip); });
    Frm->accept();
}
