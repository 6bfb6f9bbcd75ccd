// The document list's invoice tab: the invoice of the current document, refused for a document of
// another branch, a reversed one or one that was not a sale, and asked again for one already invoiced;
// and the typed-items invoice. The invoice window itself belongs to the invoices subsystem.
#include "core/Globals.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_documents/Servicos.h"
#include "sales_documents/screens/T_FrmDocs.h"

#include <QPushButton>

void T_FrmDocs::ligarNotaFiscal()
{
    const bool instalada = bool(documentos::telasExternas().notaFiscal);
    BitBtn1->setEnabled(instalada);
    BitBtn7->setEnabled(instalada);
    connect(BitBtn1, &QPushButton::clicked, this, &T_FrmDocs::NFAvulsa1Click);
    connect(BitBtn7, &QPushButton::clicked, this, &T_FrmDocs::NFdoDocumento1Click);
}

void T_FrmDocs::NFdoDocumento1Click()
{
    if (!documentos::telasExternas().notaFiscal)
        return;
    if (linhaAtual() < 0) {
        aviso(QStringLiteral("Escolha um documento, para emitir uma NFe."), QLatin1Char('I'));
        return;
    }
    atualizarAtual();
    const int l = linhaAtual();
    const QString filial = docs_.field(l, QStringLiteral("codigofilial")).asString();
    if (filial != glb_filial) {
        aviso(QStringLiteral("Este documento não foi emitido nesta filial\rele foi emitido na filial ") + filial +
                  QStringLiteral("."),
              QLatin1Char('I'));
        return;
    }
    if (docs_.field(l, QStringLiteral("estornado")).asString() == QLatin1String("S")) {
        aviso(QStringLiteral("Este documento foi cancelado !"), QLatin1Char('I'));
        return;
    }
    const QString financeiro = docs_.field(l, QStringLiteral("dpfinanceiro")).asString();
    if (financeiro != QLatin1String("Venda")) {
        aviso(QStringLiteral("Este documento não foi uma venda\rfoi um ") + financeiro + QStringLiteral("."),
              QLatin1Char('I'));
        return;
    }
    documentos::AberturaNota a;
    a.documento = docs_.field(l, QStringLiteral("documento")).asInteger();
    const QString numero = docs_.field(l, QStringLiteral("nrnotafiscal")).asString().trimmed();
    if (!numero.isEmpty() && numero != QLatin1String("0")) {
        if (!T_frmMensagens::Pergunta(
                QStringLiteral("Já foi emitida uma nota fiscal para este documento!!\rN.F. :") + numero +
                QStringLiteral(" Deseja emitir novamente ?")))
            return;
        a.reemitida = true;
        a.numeroAnterior = numero;
    }
    a.arquivovenda = docs_.field(l, QStringLiteral("data")).asDate() == glb_data ? QStringLiteral("venda")
                                                                                 : QStringLiteral("vendaarquivo");
    documentos::telasExternas().notaFiscal(this, a);
}

void T_FrmDocs::NFAvulsa1Click()
{
    if (!documentos::telasExternas().notaFiscal)
        return;
    documentos::AberturaNota a;
    a.avulsa = true;
    a.arquivovenda = QStringLiteral("vendanf");
    documentos::telasExternas().notaFiscal(this, a);
}
