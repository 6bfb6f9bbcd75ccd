#pragma once
// What the analysis report windows build alike: a date field (dd/MM/yyyy), the period set to today, a
// city field typed in capitals, a whole number read from a field, and a right of the logged-in operator
// read with its database error shown.

#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QDateEdit>
#include <QLineEdit>
#include <optional>

namespace gerencial {

inline QDateEdit* campoData(QWidget* pai, const char* nome)
{
    auto* d = new QDateEdit(pai);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setObjectName(QLatin1String(nome));
    return d;
}

inline void periodoDeHoje(QDateEdit* inicio, QDateEdit* fim)
{
    const QDate hoje = relogio::agora().date();
    inicio->setDate(hoje);
    fim->setDate(hoje);
}

// The city field, typed in upper case as the register keeps the cities.
inline QLineEdit* campoCidade(QWidget* pai, const char* nome = "txtCidade")
{
    auto* t = new QLineEdit(pai);
    t->setObjectName(QLatin1String(nome));
    ui::campoMaiusculo(t);
    return t;
}

// A whole number typed in a field; refused with a message (and the focus back in the field) when empty
// or broken.
inline std::optional<int> inteiroDoCampo(QLineEdit* campo, const QString& nome)
{
    bool ok = false;
    const int n = campo->text().trimmed().toInt(&ok);
    if (ok && n >= 0)
        return n;
    T_frmMensagens::Mensagem(QStringLiteral("Digite um número inteiro em \"") + nome + QStringLiteral("\" !"), u'I',
                             {mbOk});
    campo->setFocus();
    return std::nullopt;
}

// True when the operator holds the right ("S"); a database error is shown and counts as no.
inline bool temDireitoDoOperador(const QString& direito)
{
    bool pode = false;
    ui::comErroMostrado([&] { pode = acesso::temDireito(direito); });
    return pode;
}

} // namespace gerencial
