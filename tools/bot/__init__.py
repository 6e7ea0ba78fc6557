"""The order bot: plays whole orders through `pizza --script -` as a child
would, one driver per station (see order_bot.py and stations.py)."""
