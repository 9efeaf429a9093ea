#!/usr/bin/env python3
"""A model of the first world's curve, computed from the table sources.

It plays the first world with a simple, attentive player and prints when each
producer is bought and when the world reset becomes affordable, for several
resets in a row. It is a design aid for content/README.md, not part of the build.

The player: buys the next producer (and its line) as soon as it can; meanwhile
buys the level-up, chef or cutting board with the shortest payback when that
payback is not longer than the wait for the next producer; once every producer
is bought, keeps buying what pays back within 20 minutes and otherwise saves
for the reset. Production: a producer with a chef cooks one dish every
once time / HoldHandleSpeedUpMul + ChefAutoOperateInterval + 1.5 s (take-out,
sale, board reset); without a chef the player serves it by hand, one dish every
once time + 2.5 s, and by hand serves at most one dish every 2.5 s in all. A dish
needs a free cutting board, so the best producers up to the board count cook.
Gems (one per star, and rare dishes) keep the first profit boost running when
they suffice, and what is left above that buys the first time warp whenever the
next purchase is more than 5 minutes away. Research, ads and offline revenue are
left out.

usage: content/curve_model.py [TABLES_DIR] [RESETS]
"""
import csv
import math
import os
import sys


def load(directory, key):
    with open(os.path.join(directory, key + ".csv"), newline="", encoding="utf-8-sig") as f:
        return list(csv.DictReader(f))


def even(x):
    return float(round(x))  # Python rounds halves to even


class Curve:
    def __init__(self, directory):
        self.c = load(directory, "tbcommonconfig")[0]
        self.w = load(directory, "tbworldconfig")[0]
        self.speed = {int(r["Id"]): float(r["Speed"]) for r in load(directory, "tbproducerspeed")}
        producers = {int(r["Id"]): r for r in load(directory, "tbproducer")}
        lines = {int(r["Id"]): r for r in load(directory, "tbproductionline")}
        chefs = {int(r["Id"]): r for r in load(directory, "tbchef")}
        world = load(directory, "tbworld")[0]
        boards = {int(r["Id"]): r for r in load(directory, "tbcuttingboard")}
        self.star_interval = int(load(directory, "tbproducerconfig")[0]["ProducerStarInterval"])
        rewards = {int(r["Id"]): r for r in load(directory, "tbreward")}
        infos = {int(r["Id"]): r for r in load(directory, "tbrewardinfo")}

        def first_info(row):
            return int(infos[int(rewards[int(row["RewardId"])]["InfoIds"].split(";")[0])]["IntValue1"])

        boost = load(directory, "tbprofitboost")[0]
        self.boost_price, self.boost_seconds = int(boost["Price"]), first_info(boost) / 1000.0
        warp = load(directory, "tbtimewrap")[0]
        self.warp_price, self.warp_seconds = int(warp["Price"]), first_info(warp)
        # The producers of the first world in chain order, with the line each opens.
        self.order = []
        line = lines.get(int(world["ProductionLineId"]))
        while line:
            pid = int(line["FirstChildId"])
            first = True
            while pid in producers:
                p = producers[pid]
                self.order.append((p, line if first else None, chefs[int(p["ChefId"])]))
                first = False
                pid = int(p["NextId"])
            line = lines.get(int(line["NextId"]))
        self.board_costs = []
        bid = int(world["CuttingBoardId"])
        while bid in boards:
            self.board_costs.append(float(boards[bid]["UnlockCostValue"]))
            bid = int(boards[bid]["NextId"])

    def f(self, name):
        return float(self.c[name])

    def world_mul(self, resets):
        return 10.0 ** (int(self.w["WorldBaseMul"]) * int(self.w["WorldResetMul"]) * resets)

    def reset_cost(self, resets):
        return 10.0 ** (int(self.w["WorldResetBaseMul"]) * int(self.w["WorldResetTimesMul"]) * (resets + 1))

    def unlock_cost(self, i, W):
        if i == 0:
            return 0.0
        floor = int(self.order[i][0]["Floor"])
        k = int(self.c["BaseUnlockCostMul"]) * (int(self.c["FloorBalanceMul"]) * (floor - 1) + 1)
        price = even(W * (self.f("BaseUnlockCost") ** (floor + 1) * k))
        line = self.order[i][1]
        if line is not None:
            price += even(10.0 ** int(line["UnlockCostUnit"]) * int(line["UnlockCost"]) * W)
        return price

    def level_cost(self, i, level, W):
        floor = int(self.order[i][0]["Floor"])
        return even(((self.f("BaseUpgradeCost") ** floor) * floor * level) * self.f("BaseUpgradeCostMul") * W)

    def dish(self, i, level, W):
        floor = int(self.order[i][0]["Floor"])
        a = self.f("BaseIncome") ** (floor - 1)
        b = self.f("BaseIncome") + self.f("LevelIncomeMul") * (level - 1)
        return ((a * b) * int(self.c["BaseIncomeMul"]) + int(self.c["FixIncome"])) * W

    def rate(self, levels, chefs, boards, W):
        cooks = []
        for i, level in enumerate(levels):
            if level == 0:
                continue
            once = 1.0 / self.speed[level]
            if chefs[i]:
                cycle = once / self.f("HoldHandleSpeedUpMul") + self.f("ChefAutoOperateInterval") + 1.5
                cooks.append((self.dish(i, level, W), 1.0 / cycle, True))
            else:
                cooks.append((self.dish(i, level, W), 1.0 / (once + 2.5), False))
        cooks.sort(key=lambda x: -x[0])
        by_hand, total = 1 / 2.5, 0.0
        for value, per_second, automatic in cooks[:boards]:
            if not automatic:
                per_second = min(per_second, by_hand)
                by_hand -= per_second
            total += value * per_second
        return total

    def run(self, resets, gems):
        W = self.world_mul(resets)
        goal = self.reset_cost(resets)
        n = len(self.order)
        levels, chefs = [1] + [0] * (n - 1), [False] * n
        boards, bought, money, t, boost_left = 1, 1, 0.0, 0.0, 0.0
        times = [0.0]
        first_upgrade = None
        while t < 6 * 3600:
            mul = 2.0 if boost_left > 0 else 1.0
            rate = self.rate(levels, chefs, boards, W) * mul
            if bought == n and money >= goal:
                return times, t, gems, first_upgrade
            options = []
            for i in range(bought):
                if levels[i] < int(self.order[i][0]["MaxLevel"]):
                    new = levels[:]
                    new[i] += 1
                    options.append((self.level_cost(i, levels[i], W), new, chefs, boards, "level"))
                if not chefs[i]:
                    new = chefs[:]
                    new[i] = True
                    cost = float(self.order[i][2]["UnlockCostValue"])
                    options.append((cost, levels, new, boards, "chef"))
            if boards < len(self.board_costs):
                options.append((self.board_costs[boards], levels, chefs, boards + 1, "board"))
            next_cost = self.unlock_cost(bought, W) if bought < n else math.inf
            wait = (next_cost - money) / rate if bought < n else 1200.0
            best = None
            for cost, lv, ch, bd, kind in options:
                gain = self.rate(lv, ch, bd, W) * mul - rate
                if gain <= 0 or cost > money:
                    continue
                payback = cost / gain
                if payback <= max(wait, 60.0) and (best is None or payback < best[0]):
                    best = (payback, cost, lv, ch, bd, kind)
            if bought < n and money >= next_cost:
                money -= next_cost
                levels = levels[:]
                levels[bought] = 1
                bought += 1
                times.append(t)
                continue
            if best is not None:
                _, cost, new_levels, chefs, boards, kind = best
                if kind == "level":
                    first_upgrade = t if first_upgrade is None else first_upgrade
                    changed = [i for i in range(n) if new_levels[i] != levels[i]][0]
                    if new_levels[changed] % self.star_interval == 0:
                        gems += 1
                levels = new_levels
                money -= cost
                continue
            target = next_cost if bought < n else goal
            if (target - money) / rate > 300 and gems >= self.warp_price + self.boost_price:
                gems -= self.warp_price
                money += rate * self.warp_seconds
                continue
            step = min(max((target - money) / rate, 0.5), 20.0)
            money += rate * step
            t += step
            gems += step * rate_of_rare_gems(boards)
            boost_left -= step
            if boost_left <= 0 and gems >= self.boost_price:
                gems -= self.boost_price
                boost_left = self.boost_seconds
        return times, None, gems, first_upgrade


def rate_of_rare_gems(boards):
    # About one dish every 3 s per busy board, 3 % of them rare, one gem each.
    return boards / 3.0 * 0.03


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    directory = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "tables")
    resets = int(sys.argv[2]) if len(sys.argv) > 2 else 4
    curve = Curve(directory)
    gems = 0.0
    for r in range(resets):
        times, reset_at, gems, first_upgrade = curve.run(r, gems)
        gaps = " ".join(f"{t / 60:.0f}" for t in times[1:])
        when = f"{reset_at / 60:.0f} min" if reset_at is not None else "not within 6 h"
        print(f"run {r + 1}: first upgrade at {first_upgrade or 0:.0f} s; producers 2.. at minutes {gaps}")
        print(f"        world reset {r + 1} affordable after {when}; {gems:.0f} gems carried on")


if __name__ == "__main__":
    main()
