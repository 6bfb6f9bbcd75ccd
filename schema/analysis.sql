-- Financial and management analysis: the markers of the monthly receivables follow-up, and what the
-- receivables reports need of the instalment tables.

-- One row per recorded follow-up: the filters, the invested capital of each due month and the last
-- sale document existing then (the comparison covers only the documents up to it).
CREATE TABLE IF NOT EXISTS marcadorcrmensal (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  data DATE NULL,
  hora TIME NULL,
  classe VARCHAR(5) NULL,
  ano INT NULL,
  vendedor VARCHAR(5) NULL,
  filial VARCHAR(5) NULL,
  operador VARCHAR(10) NULL,
  cobrador VARCHAR(5) NULL,
  janeiro DECIMAL(16,2) NOT NULL DEFAULT 0,
  fevereiro DECIMAL(16,2) NOT NULL DEFAULT 0,
  marco DECIMAL(16,2) NOT NULL DEFAULT 0,
  abril DECIMAL(16,2) NOT NULL DEFAULT 0,
  maio DECIMAL(16,2) NOT NULL DEFAULT 0,
  junho DECIMAL(16,2) NOT NULL DEFAULT 0,
  julho DECIMAL(16,2) NOT NULL DEFAULT 0,
  agosto DECIMAL(16,2) NOT NULL DEFAULT 0,
  setembro DECIMAL(16,2) NOT NULL DEFAULT 0,
  outubro DECIMAL(16,2) NOT NULL DEFAULT 0,
  novembro DECIMAL(16,2) NOT NULL DEFAULT 0,
  dezembro DECIMAL(16,2) NOT NULL DEFAULT 0,
  Total DECIMAL(16,2) NOT NULL DEFAULT 0,
  ultimodocumento INT NOT NULL DEFAULT 0,
  dpfinanceiro VARCHAR(15) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The interest refresh leaves days, interest and corrected value empty on an instalment without an
-- interest date; the paid instalments take the same rows at the daily closing.
ALTER TABLE crmovclientes
  MODIFY COLUMN diasdecorrido INT NULL DEFAULT 0,
  MODIFY COLUMN vrjuros DECIMAL(15,4) NULL DEFAULT 0,
  MODIFY COLUMN valorcorrigido DECIMAL(15,4) NULL DEFAULT 0,
  ADD INDEX IF NOT EXISTS ix_crmovclientes_aberto (valoratual, vencimento);
ALTER TABLE crmovclientespagas
  MODIFY COLUMN diasdecorrido INT NULL DEFAULT 0,
  MODIFY COLUMN vrjuros DECIMAL(15,4) NULL DEFAULT 0,
  MODIFY COLUMN valorcorrigido DECIMAL(15,4) NULL DEFAULT 0;

-- The cash flow of a month, rebuilt by each workstation (ip) at every run: one row per source of money
-- (receipts, expense accounts) and the totals, a cell per day; a cell no source wrote stays empty.
-- Rows are told apart by type, account and description, so two accounts of one name keep their own.
CREATE TABLE IF NOT EXISTS fluxocaixa (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  conta VARCHAR(10) NULL,
  descricao VARCHAR(50) NOT NULL DEFAULT '',
  tipo VARCHAR(20) NOT NULL DEFAULT '',
  dia1 DECIMAL(15,4) NULL,
  dia2 DECIMAL(15,4) NULL,
  dia3 DECIMAL(15,4) NULL,
  dia4 DECIMAL(15,4) NULL,
  dia5 DECIMAL(15,4) NULL,
  dia6 DECIMAL(15,4) NULL,
  dia7 DECIMAL(15,4) NULL,
  dia8 DECIMAL(15,4) NULL,
  dia9 DECIMAL(15,4) NULL,
  dia10 DECIMAL(15,4) NULL,
  dia11 DECIMAL(15,4) NULL,
  dia12 DECIMAL(15,4) NULL,
  dia13 DECIMAL(15,4) NULL,
  dia14 DECIMAL(15,4) NULL,
  dia15 DECIMAL(15,4) NULL,
  dia16 DECIMAL(15,4) NULL,
  dia17 DECIMAL(15,4) NULL,
  dia18 DECIMAL(15,4) NULL,
  dia19 DECIMAL(15,4) NULL,
  dia20 DECIMAL(15,4) NULL,
  dia21 DECIMAL(15,4) NULL,
  dia22 DECIMAL(15,4) NULL,
  dia23 DECIMAL(15,4) NULL,
  dia24 DECIMAL(15,4) NULL,
  dia25 DECIMAL(15,4) NULL,
  dia26 DECIMAL(15,4) NULL,
  dia27 DECIMAL(15,4) NULL,
  dia28 DECIMAL(15,4) NULL,
  dia29 DECIMAL(15,4) NULL,
  dia30 DECIMAL(15,4) NULL,
  dia31 DECIMAL(15,4) NULL,
  mes INT NULL,
  ip VARCHAR(15) NOT NULL DEFAULT '',
  KEY ix_fluxocaixa_ip (ip, tipo, conta, descricao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The cash flow sums the closings of one day in every branch; the net profit sums a year of closed
-- sale items by month from an index that holds every column it reads.
ALTER TABLE caixassoma ADD INDEX IF NOT EXISTS ix_caixassoma_data (data);
ALTER TABLE vendaarquivo ADD INDEX IF NOT EXISTS ix_vendaarquivo_lucro
  (data, cancelado, codigofilial, total, ratdesc, rateioencargos, quantidade, embalagem, custo);

-- The management assistant's samples: every 30 minutes, per branch, the receivables and what was
-- received today, the day's sales and average ticket from the open tills, and today's audit
-- occurrences by area. The assistant reads the day's samples through the view v_assistentegerencial.
CREATE TABLE IF NOT EXISTS assistentegerencial (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  data DATE NOT NULL,
  hora TIME NOT NULL,
  totalreceber DECIMAL(15,4) NOT NULL DEFAULT 0,
  totalrecebido DECIMAL(15,4) NOT NULL DEFAULT 0,
  ticketmedio DECIMAL(15,4) NOT NULL DEFAULT 0,
  vendadiaria DECIMAL(15,4) NOT NULL DEFAULT 0,
  auditoriacliente INT NOT NULL DEFAULT 0,
  auditoriaprodutos INT NOT NULL DEFAULT 0,
  auditoriavendas INT NOT NULL DEFAULT 0,
  auditoriacontaspagar INT NOT NULL DEFAULT 0,
  auditoriaestorno INT NOT NULL DEFAULT 0,
  KEY ix_assistentegerencial_filial (codigofilial, data, hora)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

DELIMITER $$
-- One sample of every branch at the server's present moment, all in one statement.
CREATE OR REPLACE PROCEDURE AmostrarAssistenteGerencial()
BEGIN
  INSERT INTO assistentegerencial (codigofilial, data, hora, totalreceber, totalrecebido, ticketmedio, vendadiaria,
    auditoriacliente, auditoriaprodutos, auditoriavendas, auditoriacontaspagar, auditoriaestorno)
  SELECT f.codigofilial, CURRENT_DATE, CURRENT_TIME,
    (SELECT COALESCE(SUM(m.valoratual), 0) FROM crmovclientes m
      WHERE m.codigofilial = f.codigofilial AND m.valoratual > 0),
    (SELECT COALESCE(SUM(c.valor), 0) FROM caixa c
      WHERE c.CodigoFilial = f.codigofilial AND c.data = CURRENT_DATE AND c.dpfinanceiro LIKE 'Recebimento%'),
    (SELECT COALESCE(SUM(v.total - v.ratdesc) / NULLIF(COUNT(DISTINCT v.documento), 0), 0) FROM venda v
      WHERE v.codigofilial = f.codigofilial AND v.data = CURRENT_DATE AND v.cancelado = 'N'),
    (SELECT COALESCE(SUM(v.total - v.ratdesc), 0) FROM venda v
      WHERE v.codigofilial = f.codigofilial AND v.data = CURRENT_DATE AND v.cancelado = 'N'),
    (SELECT COUNT(*) FROM auditoria a WHERE a.codigofilial = f.codigofilial AND a.data = CURRENT_DATE
      AND a.tabela LIKE 'client%'),
    (SELECT COUNT(*) FROM auditoria a WHERE a.codigofilial = f.codigofilial AND a.data = CURRENT_DATE
      AND a.tabela LIKE 'produto%'),
    (SELECT COUNT(*) FROM auditoria a WHERE a.codigofilial = f.codigofilial AND a.data = CURRENT_DATE
      AND a.tabela LIKE 'venda%'),
    (SELECT COUNT(*) FROM auditoria a WHERE a.codigofilial = f.codigofilial AND a.data = CURRENT_DATE
      AND (a.tabela LIKE 'contas%pagar%' OR a.tabela = 'contaspagar')),
    (SELECT COUNT(*) FROM auditoria a WHERE a.codigofilial = f.codigofilial AND a.data = CURRENT_DATE
      AND a.acao LIKE '%estorn%')
  FROM filiais f;
END$$
DELIMITER ;

CREATE OR REPLACE VIEW v_assistentegerencial AS
  SELECT codigofilial, data, hora, totalreceber, totalrecebido, ticketmedio, vendadiaria, auditoriacliente,
    auditoriaprodutos, auditoriavendas, auditoriacontaspagar, auditoriaestorno
  FROM assistentegerencial WHERE data = CURRENT_DATE ORDER BY data, hora;

CREATE EVENT IF NOT EXISTS ev_assistentegerencial ON SCHEDULE EVERY 30 MINUTE
  DO CALL AmostrarAssistenteGerencial();
