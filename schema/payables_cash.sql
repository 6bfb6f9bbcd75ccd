-- Other revenues, as the cash report reads them. The payables' own schema file, applied before this
-- one, defines the table in full when it is present. sangria defaults to 'S': a revenue posted without
-- saying otherwise was received in the till and counts in the till's balance.

CREATE TABLE IF NOT EXISTS movreceitas (
  id_inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  valor DECIMAL(12,2) NOT NULL DEFAULT 0,
  data DATE NULL,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  id VARCHAR(15) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  encerrado CHAR(1) NOT NULL DEFAULT 'N',
  sangria CHAR(1) NOT NULL DEFAULT 'S',
  KEY ix_movreceitas_operador (operador, codigofilial, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The batch key of the posting that wrote a revenue; the bank statement's deletion removes its rows.
ALTER TABLE movreceitas
  ADD COLUMN IF NOT EXISTS interpolador VARCHAR(8) NOT NULL DEFAULT '',
  ADD KEY IF NOT EXISTS ix_movreceitas_interpolador (interpolador);
