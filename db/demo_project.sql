-- The demo project: a few dozen common footprints with their padstacks and pads, loaded on top
-- of project_schema.sql into ZemraDemo.zem at build time. Units: millimetre (zem_unit_id 3).
-- Pad shapes: 2 Square, 3 Rectangle, 4 Rectangle Round, 6 Oblong, 16 Circle.
-- Padstack layers used: 1 regular top, 2 regular internal, 3 regular bottom, 10 solder top,
-- 12 paste top.
BEGIN;

INSERT INTO `01_pad_master` (pad_name, zem_unit_id, zempad_mnttype_id, zempad_shape_id, diameter, width, height, plated) VALUES
    ('R0.50x0.60', 3, 1, 3, 0, 0.50, 0.60, 'Plated'),
    ('R0.60x0.70', 3, 1, 3, 0, 0.60, 0.70, 'Plated'),
    ('R0.90x0.95', 3, 1, 3, 0, 0.90, 0.95, 'Plated'),
    ('R1.15x1.45', 3, 1, 3, 0, 1.15, 1.45, 'Plated'),
    ('RR0.30x0.80', 3, 1, 4, 0, 0.30, 0.80, 'Plated'),
    ('RR0.60x1.55', 3, 1, 4, 0, 0.60, 1.55, 'Plated'),
    ('RR0.25x0.85', 3, 1, 4, 0, 0.25, 0.85, 'Plated'),
    ('RR1.70x1.70', 3, 1, 4, 0, 1.70, 1.70, 'Plated'),
    ('C1.00', 3, 1, 16, 1.00, 0, 0, 'Plated'),
    ('C1.60', 3, 2, 16, 1.60, 0, 0, 'Plated'),
    ('S1.60', 3, 2, 2, 0, 1.60, 1.60, 'Plated'),
    ('C1.80', 3, 2, 16, 1.80, 0, 0, 'Plated'),
    ('OB1.70x2.00', 3, 2, 6, 0, 1.70, 2.00, 'Plated'),
    ('C3.20', 3, 2, 16, 3.20, 0, 0, 'Plated'),
    ('C5.60', 3, 2, 16, 5.60, 0, 0, 'Plated'),
    ('C0.60', 3, 2, 16, 0.60, 0, 0, 'Plated'),
    ('C1.50', 3, 1, 16, 1.50, 0, 0, 'Plated');

-- name, padstack mount type (1 SMD, 2 through hole, 3 fiducial, 4 mounting hole), its pad.
CREATE TEMP TABLE demo_padstacks (name TEXT, mnt INTEGER, pad TEXT);
INSERT INTO demo_padstacks VALUES
    ('SMD_R050X060', 1, 'R0.50x0.60'),
    ('SMD_R060X070', 1, 'R0.60x0.70'),
    ('SMD_R090X095', 1, 'R0.90x0.95'),
    ('SMD_R115X145', 1, 'R1.15x1.45'),
    ('SMD_RR030X080', 1, 'RR0.30x0.80'),
    ('SMD_RR060X155', 1, 'RR0.60x1.55'),
    ('SMD_RR025X085', 1, 'RR0.25x0.85'),
    ('SMD_RR170X170', 1, 'RR1.70x1.70'),
    ('TH_C160D100', 2, 'C1.60'),
    ('TH_S160D100', 2, 'S1.60'),
    ('TH_C180D110', 2, 'C1.80'),
    ('TH_OB170X200D110', 2, 'OB1.70x2.00'),
    ('FID_C100', 3, 'C1.00'),
    ('MH_C320', 4, 'C3.20'),
    ('MH_C560', 4, 'C5.60'),
    -- Used by no footprint: they show under the project's own Padstacks folder.
    ('VIA_C060D030', 6, 'C0.60'),
    ('TP_C150', 1, 'C1.50');

INSERT INTO `05_padstack_master` (pds_name, zempds_mnt_id)
    SELECT name, mnt FROM demo_padstacks ORDER BY rowid;

-- Surface pads on the top copper, solder mask and paste; through-hole pads on both sides and,
-- except on the fiducial, on the inner layers too (layer 2), so every padstack is complete as the
-- padstack editor checks it.
INSERT INTO `06_padstack_detail` (pds_reg_id, zempds_layer_id, seq_id, pad_id)
    SELECT ps.pds_reg_id, l.id, 0, p.pad_id
    FROM demo_padstacks d
    JOIN `05_padstack_master` ps ON ps.pds_name = d.name
    JOIN `01_pad_master` p ON p.pad_name = d.pad
    JOIN (SELECT 1 AS id, 1 AS smd, 1 AS th, 1 AS fid UNION ALL SELECT 2, 0, 1, 0
          UNION ALL SELECT 3, 0, 1, 1 UNION ALL SELECT 10, 1, 1, 1 UNION ALL SELECT 12, 1, 0, 0) l
      ON (d.mnt = 1 AND l.smd = 1) OR (d.mnt = 3 AND l.fid = 1) OR (d.mnt NOT IN (1, 3) AND l.th = 1)
    ORDER BY ps.pds_reg_id, l.id;

-- name, footprint mount type (1 SMD, 2 through hole, 7 fiducial, 6 mechanical), pins, padstack
-- of the pins, row pitch, rows (1 or 2: pins split over two facing rows), row distance.
CREATE TEMP TABLE demo_footprints (name TEXT, mnt INTEGER, pins INTEGER, pds TEXT, pitch REAL,
                                   rows_ INTEGER, span REAL, height REAL);
INSERT INTO demo_footprints VALUES
    ('RES_0402', 1, 2, 'SMD_R050X060', 0, 2, 1.00, 0.35),
    ('RES_0603', 1, 2, 'SMD_R090X095', 0, 2, 1.60, 0.45),
    ('RES_0805', 1, 2, 'SMD_R115X145', 0, 2, 1.90, 0.55),
    ('CAP_0402', 1, 2, 'SMD_R060X070', 0, 2, 0.95, 0.55),
    ('CAP_0603', 1, 2, 'SMD_R090X095', 0, 2, 1.55, 0.80),
    ('CAP_0805', 1, 2, 'SMD_R115X145', 0, 2, 1.85, 1.25),
    ('CAP_1206', 1, 2, 'SMD_R115X145', 0, 2, 2.95, 1.60),
    ('LED_0603', 1, 2, 'SMD_R090X095', 0, 2, 1.60, 0.80),
    ('DIODE_SOD123', 1, 2, 'SMD_R115X145', 0, 2, 3.30, 1.35),
    ('SOT23_3', 1, 3, 'SMD_RR060X155', 0.95, 2, 2.20, 1.10),
    ('SOT23_5', 1, 5, 'SMD_RR060X155', 0.95, 2, 2.60, 1.45),
    ('SOT223_4', 1, 4, 'SMD_RR170X170', 2.30, 2, 6.30, 1.80),
    ('SOIC_8', 1, 8, 'SMD_RR060X155', 1.27, 2, 5.40, 1.75),
    ('SOIC_14', 1, 14, 'SMD_RR060X155', 1.27, 2, 5.40, 1.75),
    ('SOIC_16', 1, 16, 'SMD_RR060X155', 1.27, 2, 5.40, 1.75),
    ('TSSOP_14', 1, 14, 'SMD_RR030X080', 0.65, 2, 5.80, 1.20),
    ('TSSOP_20', 1, 20, 'SMD_RR030X080', 0.65, 2, 5.80, 1.20),
    ('QFN_16_3X3', 1, 16, 'SMD_RR025X085', 0.50, 2, 2.90, 0.90),
    ('QFN_32_5X5', 1, 32, 'SMD_RR025X085', 0.50, 2, 4.90, 0.90),
    ('TQFP_32', 1, 32, 'SMD_RR030X080', 0.80, 2, 8.40, 1.20),
    ('TQFP_48', 1, 48, 'SMD_RR025X085', 0.50, 2, 8.40, 1.20),
    ('DIP_8', 2, 8, 'TH_C160D100', 2.54, 2, 7.62, 4.50),
    ('DIP_14', 2, 14, 'TH_C160D100', 2.54, 2, 7.62, 4.50),
    ('DIP_16', 2, 16, 'TH_C160D100', 2.54, 2, 7.62, 4.50),
    ('HDR_1X04_2.54', 2, 4, 'TH_S160D100', 2.54, 1, 0, 8.50),
    ('HDR_1X06_2.54', 2, 6, 'TH_S160D100', 2.54, 1, 0, 8.50),
    ('HDR_2X05_2.54', 2, 10, 'TH_C160D100', 2.54, 2, 2.54, 8.50),
    ('HDR_2X10_2.54', 2, 20, 'TH_C160D100', 2.54, 2, 2.54, 8.50),
    ('TO220_3', 2, 3, 'TH_OB170X200D110', 2.54, 1, 0, 9.00),
    ('TO92_3', 2, 3, 'TH_C160D100', 1.27, 1, 0, 5.00),
    ('CAP_RADIAL_D5', 2, 2, 'TH_C180D110', 2.00, 1, 0, 11.0),
    ('TERMINAL_2P_5.08', 2, 2, 'TH_C180D110', 5.08, 1, 0, 10.0),
    ('FIDUCIAL_1MM', 7, 1, 'FID_C100', 0, 1, 0, 0),
    ('MOUNTING_HOLE_M3', 6, 1, 'MH_C320', 0, 1, 0, 0),
    ('MOUNTING_HOLE_M5', 6, 1, 'MH_C560', 0, 1, 0, 0);

INSERT INTO `14_fp_master` (fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height, zem_unit_id, total_pins, source)
    SELECT name, mnt, 0, height, 3, pins, 'demo' FROM demo_footprints ORDER BY rowid;

-- Pin k (1-based) of a footprint: one row along x, or two facing rows numbered counter-clockwise
-- as on a DIP (pins 1..n/2 down the left side, the rest up the right side).
WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 48)
INSERT INTO `15_fp_detail` (fp_reg_id, pds_reg_id, point_x, point_y, pinname, orientation, zemfp_mntside_id)
    SELECT f.fp_reg_id, ps.pds_reg_id,
           CASE WHEN d.rows_ = 1 THEN (k.n - 1) * d.pitch
                WHEN k.n <= (d.pins + 1) / 2 THEN -d.span / 2
                ELSE d.span / 2 END,
           CASE WHEN d.rows_ = 1 THEN 0
                WHEN k.n <= (d.pins + 1) / 2 THEN -(k.n - 1) * d.pitch
                ELSE -(d.pins - k.n) * d.pitch END,
           CAST(k.n AS TEXT), 0, 1
    FROM demo_footprints d
    JOIN `14_fp_master` f ON f.fp_name = d.name
    JOIN `05_padstack_master` ps ON ps.pds_name = d.pds
    JOIN k ON k.n <= d.pins
    ORDER BY f.fp_reg_id, k.n;

DROP TABLE demo_footprints;
DROP TABLE demo_padstacks;
COMMIT;
