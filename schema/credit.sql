-- Customer credit and receipts. Until their registers are built, the black list carries the columns
-- the customer record reads (rows with excluido 'N' are in force, matched by CPF or CNPJ) and the
-- collectors table the columns read so far (the expense chart offers every collector for a commission
-- sub-account).

CREATE TABLE IF NOT EXISTS listanegra (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  nome VARCHAR(50) NOT NULL DEFAULT '',
  cpf VARCHAR(14) NOT NULL DEFAULT '',
  cnpj VARCHAR(18) NOT NULL DEFAULT '',
  excluido CHAR(1) NOT NULL DEFAULT 'N',
  KEY ix_listanegra_cpf (cpf),
  KEY ix_listanegra_cnpj (cnpj)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS cobradores (
  codigo VARCHAR(3) NOT NULL PRIMARY KEY,
  nome VARCHAR(30) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Store-credit instalments: the columns the statement computes and marks with, added to the rows the
-- checkout creates. sequencia takes one receipt marker per payment, so it is wide enough for an
-- instalment paid in many parts. The paid archive gains them too, by the open table's definitions.
ALTER TABLE crmovclientes
  ADD COLUMN IF NOT EXISTS datarenegociacao DATE NULL,
  ADD COLUMN IF NOT EXISTS diasdecorrido INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS vrjuros DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS desconto DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ip VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS vrultpagamento DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS datapagamento DATE NULL,
  ADD COLUMN IF NOT EXISTS ultvencimento DATE NULL,
  ADD COLUMN IF NOT EXISTS ultporconta DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ultjurospago DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ultcaprec DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ultjurosacumulado DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ultpagamento DATE NULL,
  ADD COLUMN IF NOT EXISTS sequencia VARCHAR(1000) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cobrador VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS spc CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS dataspc DATE NULL,
  ADD COLUMN IF NOT EXISTS nfe INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS observacao TEXT NULL,
  ADD COLUMN IF NOT EXISTS interpolador VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS mes VARCHAR(7) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS titulo VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS percmulta DECIMAL(7,3) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS vrmulta DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS percjuro DECIMAL(7,3) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS porcontd DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS descontocap DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS descontojur DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS totaldescontos DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valorliquidorec DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD INDEX IF NOT EXISTS ix_crmovclientes_codigo (codigo, valoratual),
  ADD INDEX IF NOT EXISTS ix_crmovclientes_filial_vencimento (codigofilial, vencimento);

CALL CompletarColunasComo('crmovclientespagas', 'crmovclientes');

DELIMITER $$

-- Brings the customer's debt up to date from the open instalments when the statement opens: the
-- capital still owed (valoratual less the carried interest) of every open row, in one statement, so
-- a sale recorded meanwhile is counted. The rate and branch are taken for the callers' sake; the
-- statement recomputes the interest itself. Joins the caller's transaction when there is one.
CREATE OR REPLACE PROCEDURE AtualizarDebitoCliente(IN pCodigo VARCHAR(20), IN pJurosDia VARCHAR(20),
                                                   IN pFilial VARCHAR(5))
BEGIN
  UPDATE clientes
     SET debito = (SELECT COALESCE(SUM(m.valoratual - m.jurosacumulado), 0)
                     FROM crmovclientes m
                    WHERE m.codigo = CAST(pCodigo AS SIGNED) AND m.valoratual > 0)
   WHERE codigo = CAST(pCodigo AS SIGNED);
END$$

DELIMITER ;
